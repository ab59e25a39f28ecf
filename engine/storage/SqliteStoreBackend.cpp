/*
 * Stores keys in an SQLite table, with a list of kept changes in front of it. Each write or erase
 * first joins that list, then Save tries to send the whole list in one transaction and empties it
 * only on success. Reads ask the list first and the file second, so a change the file has not
 * taken is still seen. The _saving flag remembers whether the last attempt worked, and steers both
 * the waiting time and the log lines.
 */
#include "engine/storage/SqliteStoreBackend.h"

#include <sqlite3.h>

#include <limits>

#include "engine/storage/SqliteTransaction.h"

namespace lf {

namespace {

// STRICT with an ANY column keeps each value's own kind: 7 stays an integer, "7" a text.
constexpr SqliteSchema SCHEMA{
    0x4c464b56,  // "LFKV"
    1,
    "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) STRICT, WITHOUT ROWID;",
};

}  // namespace

std::unique_ptr<SqliteStoreBackend> SqliteStoreBackend::Open(const std::string& path, Log& log,
                                                             SqliteSync sync) {
    auto db = SqliteDatabase::OpenFile(path, SCHEMA, sync, log, "Progress store");
    if (!db) return nullptr;
    auto backend = std::make_unique<SqliteStoreBackend>(std::move(db), path, log);
    if (!backend->Prepared()) {
        log.Write("Progress store: cannot use " + path + " (" + backend->_db->LastError() +
                  "); keeping data in memory for this run");
        return nullptr;
    }
    return backend;
}

// The log is kept by reference and must outlive this object, since the destructor may still write
// to it.
SqliteStoreBackend::SqliteStoreBackend(std::unique_ptr<SqliteDatabase> db, std::string path,
                                       Log& log)
    : _db(std::move(db)),
      _select(*_db, "SELECT value FROM kv WHERE key = ?1"),
      _exists(*_db, "SELECT 1 FROM kv WHERE key = ?1"),
      _upsert(*_db, "REPLACE INTO kv (key, value) VALUES (?1, ?2)"),
      _delete(*_db, "DELETE FROM kv WHERE key = ?1"),
      _deleteAll(*_db, "DELETE FROM kv"),
      _path(std::move(path)),
      _log(log) {
    _db->SetBusyTimeout(WRITE_WAIT_MS);
}

SqliteStoreBackend::~SqliteStoreBackend() {
    Save(CLOSING_WAIT_MS);
    if (!_kept.Empty()) {
        _log.Write("Progress store: cannot save the last changes to " + _path + " (" + _saveError +
                   "); they are lost");
    }
}

bool SqliteStoreBackend::Prepared() const {
    return _select.Valid() && _exists.Valid() && _upsert.Valid() && _delete.Valid() &&
           _deleteAll.Valid();
}

std::optional<StoredValue> SqliteStoreBackend::Read(std::string_view key) const {
    // An erased key has a change with no value, so it reads as missing without asking the file.
    if (const PendingWrites::Change* change = _kept.Find(key)) return change->value;
    if (_kept.ErasesAll()) return std::nullopt;
    _select.Bind(1, key);
    const int rc = _select.Step();
    std::optional<StoredValue> value;
    // An integer outside int, such as 3000000000 where the limit is 2147483647, leaves the result
    // empty, just like a missing key.
    if (rc == SQLITE_ROW) {
        if (_select.ColumnType(0) == SQLITE_INTEGER) {
            const std::int64_t number = _select.ColumnInt(0);
            // Only our own writes land here, but a hand-edited file must not overflow.
            if (number >= std::numeric_limits<int>::min() &&
                number <= std::numeric_limits<int>::max()) {
                value = static_cast<int>(number);
            }
        } else if (_select.ColumnType(0) == SQLITE_TEXT) {
            value = _select.ColumnText(0);
        }
    }
    // The key was bound without a copy, so the binding is dropped before the caller's view can go
    // away; the value is already copied out.
    _select.Reset();
    ReportRead(rc == SQLITE_ROW || rc == SQLITE_DONE);
    return value;
}

bool SqliteStoreBackend::Contains(std::string_view key) const {
    if (const PendingWrites::Change* change = _kept.Find(key)) return change->value.has_value();
    if (_kept.ErasesAll()) return false;
    _exists.Bind(1, key);
    const int rc = _exists.Step();
    _exists.Reset();
    ReportRead(rc == SQLITE_ROW || rc == SQLITE_DONE);
    return rc == SQLITE_ROW;
}

// A change joins the kept ones, so the file always takes them in order.
void SqliteStoreBackend::WriteInt(std::string_view key, int value) {
    _kept.Set(key, value);
    SaveNow();
}

void SqliteStoreBackend::WriteText(std::string_view key, std::string_view value) {
    _kept.Set(key, std::string(value));
    SaveNow();
}

void SqliteStoreBackend::Erase(std::string_view key) {
    _kept.Erase(key);
    SaveNow();
}

void SqliteStoreBackend::EraseAll() {
    _kept.EraseAll();
    SaveNow();
}

void SqliteStoreBackend::Retry() { Save(0); }

// Once a write has failed the file is known to be busy: later ones try it without waiting.
void SqliteStoreBackend::SaveNow() { Save(_saving ? WRITE_WAIT_MS : 0); }

// A failed attempt leaves the list whole, so the next one replays it from the start. The usual
// wait is put back afterwards because reads share this connection.
void SqliteStoreBackend::Save(int waitMs) {
    if (_kept.Empty()) return;
    _db->SetBusyTimeout(waitMs);
    const bool saved = WriteKept();
    _db->SetBusyTimeout(WRITE_WAIT_MS);
    if (saved) {
        _kept.Clear();
        if (!_saving) _log.Write("Progress store: saving to " + _path + " again");
        _saving = true;
        return;
    }
    if (_saving) {
        _log.Write("Progress store: cannot save to " + _path + " (" + _saveError +
                   "); progress is not being saved, changes are kept until the file takes them");
    }
    _saving = false;
}

// The erase of everything runs first and the changes follow in list order: after EraseAll and
// WriteInt("a", 1) the table is emptied, then a is put in. The first failure stops the loop, and
// returning without a commit rolls all of it back.
bool SqliteStoreBackend::WriteKept() {
    SqliteTransaction transaction(*_db);
    bool ok = transaction.Began();
    if (ok && _kept.ErasesAll()) ok = _deleteAll.Run();
    for (const PendingWrites::Change& change : _kept.Changes()) {
        if (!ok) break;
        if (!change.value) {
            _delete.Bind(1, change.key);
            ok = _delete.Run();
            continue;
        }
        // Key and text are bound without a copy; they live in the list, which stays unchanged
        // until Run has finished.
        _upsert.Bind(1, change.key);
        if (const int* number = std::get_if<int>(&*change.value)) {
            _upsert.Bind(2, static_cast<std::int64_t>(*number));
        } else {
            _upsert.Bind(2, std::get<std::string>(*change.value));
        }
        ok = _upsert.Run();
    }
    if (ok && transaction.Commit()) return true;
    // Taken before the transaction rolls back (nothing of it is kept), which would replace it.
    _saveError = _db->LastError();
    return false;
}

// Nothing lowers the flag again, so one backend logs at most one read failure, even if reads
// recover in between.
void SqliteStoreBackend::ReportRead(bool ok) const {
    if (ok || _readFailureReported) return;
    _readFailureReported = true;
    _log.Write("Progress store: cannot read " + _path + " (" + _db->LastError() +
               "); keys read as their defaults while it fails");
}

}  // namespace lf
