#include "engine/storage/SqliteTransaction.h"

#include "engine/storage/SqliteDatabase.h"

namespace lf {

// IMMEDIATE takes the write lock at once, so a second connection waits at the start
// (busy timeout) instead of failing halfway through.
SqliteTransaction::SqliteTransaction(SqliteDatabase& db)
    : _db(db), _open(db.Execute("BEGIN IMMEDIATE")) {}

SqliteTransaction::~SqliteTransaction() {
    if (_open) _db.Execute("ROLLBACK");
}

bool SqliteTransaction::Commit() {
    if (!_open || !_db.Execute("COMMIT")) return false;
    _open = false;
    return true;
}

}  // namespace lf
