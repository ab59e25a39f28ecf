#pragma once

namespace lf {

class SqliteDatabase;

// One write transaction on a connection: begun on construction, rolled back on
// destruction unless committed, so an early return never leaves it open.
class SqliteTransaction {
public:
    explicit SqliteTransaction(SqliteDatabase& db);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;

    // False when the write lock could not be taken; nothing may be written then.
    bool Began() const { return _open; }
    // True when everything written since the start is on disk.
    bool Commit();

private:
    SqliteDatabase& _db;
    bool _open;
};

}  // namespace lf
