#include "engine/storage/SqliteDatabase.h"

#include <sqlite3.h>

#include <ctime>
#include <filesystem>
#include <system_error>
#include <vector>

namespace lf {

namespace {

namespace fs = std::filesystem;

// Another copy of the game may hold the file for a moment.
constexpr int BUSY_TIMEOUT_MS = 2000;

struct Attempt {
    std::unique_ptr<SqliteDatabase> db;
    std::string reason;
    // True when the file itself is at fault, so moving it aside helps; false when the
    // trouble is around it (locked, read-only, disk full) and the file must be left alone.
    bool broken = false;
};

// Only what the file holds: a file we may not open, or cannot read from the disk, is
// not broken and must stay where it is.
bool IsContentError(int rc) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
            return true;
        default:
            return false;
    }
}

bool IsRegularFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// Why nothing but a regular file (or nothing yet) may stand at path; empty when it may.
std::string NotAFile(const std::string& path) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    switch (status.type()) {
        case fs::file_type::not_found:
        case fs::file_type::regular:
            return {};
        case fs::file_type::directory:
            return "it is a folder";
        case fs::file_type::block:
        case fs::file_type::character:
            return "it is a device";
        case fs::file_type::fifo:
            return "it is a pipe";
        case fs::file_type::socket:
            return "it is a socket";
        default:
            return ec ? ec.message() : "it is not a regular file";
    }
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// Reads the first column of the first row (0 or empty when there is no row).
int QueryInt(sqlite3* db, const char* sql, std::int64_t& out) {
    sqlite3_stmt* statement = nullptr;
    out = 0;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) out = sqlite3_column_int64(statement, 0);
        if (rc == SQLITE_ROW || rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return rc;
}

int QueryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* statement = nullptr;
    out.clear();
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            if (const auto* text = sqlite3_column_text(statement, 0)) {
                out = reinterpret_cast<const char*>(text);
            }
        }
        if (rc == SQLITE_ROW || rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return rc;
}

// Every table and index with its exact creating text, in a fixed order.
int ReadLayout(sqlite3* db, std::vector<std::string>& out) {
    sqlite3_stmt* statement = nullptr;
    out.clear();
    int rc = sqlite3_prepare_v2(
        db, "SELECT type, name, tbl_name, ifnull(sql, '') FROM sqlite_schema ORDER BY type, name",
        -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            std::string row;
            for (int column = 0; column < 4; ++column) {
                if (const auto* text = sqlite3_column_text(statement, column)) {
                    row += reinterpret_cast<const char*>(text);
                }
                row += '\x1f';
            }
            out.push_back(std::move(row));
        }
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return rc;
}

// Creates the tables and stamps the file as ours, all or nothing.
int CreateSchema(sqlite3* db, const SqliteSchema& schema) {
    // The numbers are our own constants, so writing them into the text is safe.
    const std::string stamp = "PRAGMA application_id = " + std::to_string(schema.applicationId) +
                              "; PRAGMA user_version = " + std::to_string(schema.version) + ";";
    const std::string create(schema.createSql);
    int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return rc;
    if ((rc = sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr)) == SQLITE_OK &&
        (rc = sqlite3_exec(db, stamp.c_str(), nullptr, nullptr, nullptr)) == SQLITE_OK &&
        (rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr)) == SQLITE_OK) {
        return SQLITE_OK;
    }
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return rc;
}

Attempt TryOpen(const std::string& path, const SqliteSchema& schema, SqliteSync sync,
                const std::vector<std::string>& expectedLayout) {
    sqlite3* raw = nullptr;
    const int flags =
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    // SQLite reads a name starting "file:" as a URI with options; ours is only ever a path.
    const std::string name = fs::path(path).is_absolute() ? path : "./" + path;
    const int openRc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
    // Owns the handle from here on, also when the open failed.
    auto db = std::make_unique<SqliteDatabase>(raw);
    auto fail = [&](int rc) {
        Attempt attempt;
        attempt.reason = raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        attempt.broken = IsContentError(rc);
        return attempt;
    };
    if (openRc != SQLITE_OK) {
        Attempt attempt = fail(openRc);
        // "unable to open database file" alone does not say that it was a permission.
        if (const int error = raw != nullptr ? sqlite3_system_errno(raw) : 0; error != 0) {
            attempt.reason += ": " + std::generic_category().message(error);
        }
        return attempt;
    }
    if (sqlite3_db_readonly(raw, "main") == 1) return {nullptr, "the file is read-only", false};
    sqlite3_busy_timeout(raw, BUSY_TIMEOUT_MS);

    // Nothing is written until the file is known to be ours (or empty): the first read
    // here is where garbage shows up as "not a database".
    std::int64_t applicationId = 0;
    std::int64_t version = 0;
    std::int64_t objects = 0;
    int rc = SQLITE_OK;
    if ((rc = QueryInt(raw, "PRAGMA application_id", applicationId)) != SQLITE_OK ||
        (rc = QueryInt(raw, "PRAGMA user_version", version)) != SQLITE_OK ||
        (rc = QueryInt(raw, "SELECT count(*) FROM sqlite_schema", objects)) != SQLITE_OK) {
        return fail(rc);
    }
    const bool fresh = objects == 0 && applicationId == 0 && version == 0;
    if (!fresh) {
        std::vector<std::string> layout;
        if ((rc = ReadLayout(raw, layout)) != SQLITE_OK) return fail(rc);
        if (applicationId != schema.applicationId || version != schema.version ||
            layout != expectedLayout) {
            return {nullptr, "it holds other data or another version's tables", true};
        }
        std::string check;
        if ((rc = QueryText(raw, "PRAGMA quick_check(1)", check)) != SQLITE_OK) return fail(rc);
        if (check != "ok") return {nullptr, "it is damaged: " + check, true};
    }

    std::string mode;
    if ((rc = QueryText(raw, "PRAGMA journal_mode = WAL", mode)) != SQLITE_OK) return fail(rc);
    if (fresh && (rc = CreateSchema(raw, schema)) != SQLITE_OK) return fail(rc);

    const char* level =
        sync == SqliteSync::Full ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = NORMAL";
    if ((rc = sqlite3_exec(raw, level, nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(rc);
    return {std::move(db), {}, false};
}

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Renames the file and its journal companions to a fresh ".broken-<time>" name.
// Returns the new name, or an empty text with the reason when it could not move.
std::string MoveAside(const std::string& path, std::string& reason) {
    const std::string base = path + ".broken-" + Timestamp();
    std::string target = base;
    for (int n = 2; Exists(target) || Exists(target + "-wal") || Exists(target + "-shm") ||
                    Exists(target + "-journal");
         ++n) {
        target = base + "-" + std::to_string(n);
    }
    // Checked again at the last moment: a device or folder is never renamed.
    if (!IsRegularFile(path)) {
        reason = "it is not a regular file";
        return {};
    }
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) {
        reason = ec.message();
        return {};
    }
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        if (IsRegularFile(path + suffix)) fs::rename(path + suffix, target + suffix, ec);
    }
    return target;
}

// SQLite's integrity reports run over several lines; the log gets one.
std::string OneLine(std::string text) {
    for (char& c : text) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    return text;
}

}  // namespace

std::unique_ptr<SqliteDatabase> SqliteDatabase::OpenMemory(const SqliteSchema& schema) {
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    auto db = std::make_unique<SqliteDatabase>(raw);
    if (rc != SQLITE_OK) return nullptr;
    if (!schema.createSql.empty() && CreateSchema(raw, schema) != SQLITE_OK) return nullptr;
    return db;
}

std::unique_ptr<SqliteDatabase> SqliteDatabase::OpenFile(const std::string& path,
                                                         const SqliteSchema& schema,
                                                         SqliteSync sync, Log& log,
                                                         std::string_view what) {
    const std::string name(what);
    const std::string shown = path.empty() ? "(no path)" : path;
    auto giveUp = [&](const std::string& reason) {
        log.Write(OneLine(name + ": cannot use " + shown + " (" + reason +
                          "); left it as it is, keeping data in memory for this run"));
        return nullptr;
    };
    if (path.empty()) return giveUp("no file name given");
    if (path == ":memory:") {
        log.Write(name + ": \":memory:\" keeps data in memory for this run; it cannot be saved");
        return nullptr;
    }

    std::vector<std::string> expectedLayout;
    const auto reference = OpenMemory(schema);
    if (!reference || ReadLayout(reference->Handle(), expectedLayout) != SQLITE_OK) {
        return giveUp("SQLite cannot set up the tables");
    }

    // Looked at before SQLite opens anything: opening a pipe would block, and a device
    // would get journal files made beside it.
    if (const std::string why = NotAFile(path); !why.empty()) return giveUp(why);

    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) {
        std::error_code ec;
        fs::create_directories(parent, ec);
        if (ec) return giveUp("cannot create folder " + parent.string() + ": " + ec.message());
    }

    Attempt attempt = TryOpen(path, schema, sync, expectedLayout);
    if (attempt.db) return std::move(attempt.db);
    if (!attempt.broken) return giveUp(attempt.reason);

    std::string moveError;
    const std::string aside = MoveAside(path, moveError);
    if (aside.empty()) {
        return giveUp(attempt.reason + ", and it could not be moved aside: " + moveError);
    }
    log.Write(OneLine(name + ": " + path + " could not be read (" + attempt.reason +
                      "); moved it to " + aside + " and started empty"));
    Attempt fresh = TryOpen(path, schema, sync, expectedLayout);
    if (fresh.db) return std::move(fresh.db);
    return giveUp(fresh.reason);
}

SqliteDatabase::~SqliteDatabase() {
    // v2 defers the close until every statement is finalised.
    if (_db != nullptr) sqlite3_close_v2(_db);
}

void SqliteDatabase::SetBusyTimeout(int milliseconds) { sqlite3_busy_timeout(_db, milliseconds); }

bool SqliteDatabase::Execute(const char* sql) {
    return sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::int64_t SqliteDatabase::Changes() const { return sqlite3_changes64(_db); }

std::string SqliteDatabase::LastError() const {
    return _db != nullptr ? sqlite3_errmsg(_db) : "no database";
}

}  // namespace lf
