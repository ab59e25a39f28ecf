#include "engine/storage/SqliteStoreBackend.h"

#include <sqlite3.h>

#include <limits>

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
    auto backend = std::make_unique<SqliteStoreBackend>(std::move(db), log);
    if (!backend->Prepared()) {
        log.Write("Progress store: " + path + " could not be used (" + backend->_db->LastError() +
                  "); keeping data in memory for this run");
        return nullptr;
    }
    return backend;
}

SqliteStoreBackend::SqliteStoreBackend(std::unique_ptr<SqliteDatabase> db, Log& log)
    : _db(std::move(db)),
      _select(*_db, "SELECT value FROM kv WHERE key = ?1"),
      _exists(*_db, "SELECT 1 FROM kv WHERE key = ?1"),
      _upsert(*_db, "REPLACE INTO kv (key, value) VALUES (?1, ?2)"),
      _delete(*_db, "DELETE FROM kv WHERE key = ?1"),
      _deleteAll(*_db, "DELETE FROM kv"),
      _log(log) {}

bool SqliteStoreBackend::Prepared() const {
    return _select.Valid() && _exists.Valid() && _upsert.Valid() && _delete.Valid() &&
           _deleteAll.Valid();
}

std::optional<StoredValue> SqliteStoreBackend::Read(std::string_view key) const {
    _select.Bind(1, key);
    const int rc = _select.Step();
    std::optional<StoredValue> value;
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
    _select.Reset();
    Report(rc == SQLITE_ROW || rc == SQLITE_DONE, "read");
    return value;
}

bool SqliteStoreBackend::Contains(std::string_view key) const {
    _exists.Bind(1, key);
    const int rc = _exists.Step();
    _exists.Reset();
    Report(rc == SQLITE_ROW || rc == SQLITE_DONE, "read");
    return rc == SQLITE_ROW;
}

void SqliteStoreBackend::WriteInt(std::string_view key, int value) {
    _upsert.Bind(1, key);
    _upsert.Bind(2, static_cast<std::int64_t>(value));
    Report(_upsert.Run(), "write");
}

void SqliteStoreBackend::WriteText(std::string_view key, std::string_view value) {
    _upsert.Bind(1, key);
    _upsert.Bind(2, value);
    Report(_upsert.Run(), "write");
}

void SqliteStoreBackend::Erase(std::string_view key) {
    _delete.Bind(1, key);
    Report(_delete.Run(), "write");
}

void SqliteStoreBackend::EraseAll() { Report(_deleteAll.Run(), "write"); }

void SqliteStoreBackend::Report(bool ok, std::string_view action) const {
    if (ok || _failureReported) return;
    _failureReported = true;
    _log.Write("Progress store: could not " + std::string(action) + " the file (" +
               _db->LastError() + "); later failures are not reported");
}

}  // namespace lf
