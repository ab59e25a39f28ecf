#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

struct sqlite3;

namespace lf {

// How long a commit waits for the disk: NORMAL writes the WAL before returning
// (safe against a crash of the game); FULL also syncs it (safe against power loss).
enum class SqliteSync { Normal, Full };

// The layout one of our files must have. An empty file gets it; any other file
// must match it exactly, or it is not ours.
struct SqliteSchema {
    std::int32_t applicationId;
    std::int32_t version;
    std::string_view createSql;
};

// One connection to one of the engine's SQLite files.
class SqliteDatabase {
public:
    // A database that lives in memory only; nullptr if SQLite cannot make one.
    static std::unique_ptr<SqliteDatabase> OpenMemory(const SqliteSchema& schema);

    // Opens or creates the file at path (and its parent folders) in WAL mode. A regular
    // file that opens but is not this schema is renamed aside (never deleted) and a
    // fresh one starts in its place; one log line says where it went. Returns nullptr,
    // with one log line, when no file can be used: a folder, device, pipe or socket at
    // path, a file we may not open or write, a lock held too long. Such a path is left
    // as it is. `what` names the file in the log.
    static std::unique_ptr<SqliteDatabase> OpenFile(const std::string& path,
                                                    const SqliteSchema& schema, SqliteSync sync,
                                                    Log& log, std::string_view what);

    // Takes over an open connection and closes it when done.
    explicit SqliteDatabase(sqlite3* db) : _db(db) {}
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // How long a statement waits for another connection's lock before it fails.
    void SetBusyTimeout(int milliseconds);
    // Runs fixed statement text (no values in it); false on failure.
    bool Execute(const char* sql);
    std::string LastError() const;
    // Rows changed by the last finished INSERT, UPDATE or DELETE on this connection.
    std::int64_t Changes() const;

private:
    friend class SqliteStatement;
    sqlite3* Handle() const { return _db; }

    sqlite3* _db;
};

}  // namespace lf
