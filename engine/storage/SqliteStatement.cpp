/*
 * Carries one prepared statement from the constructor, through binding and stepping, to the
 * destructor. Run loops over NextRow, which calls Step; once the rows end, NextRow resets, so
 * values must be bound again for the next run. A caller of Step reads its columns first and then
 * calls Reset itself.
 */
#include "engine/storage/SqliteStatement.h"

#include <sqlite3.h>

#include "engine/storage/SqliteDatabase.h"

namespace lf {

SqliteStatement::SqliteStatement(SqliteDatabase& database, std::string_view sql) {
    sqlite3* db = database.Handle();
    if (db == nullptr) return;
    if (sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                           &_statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(_statement);
        _statement = nullptr;
    }
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(_statement); }

void SqliteStatement::Bind(int index, std::int64_t value) {
    sqlite3_bind_int64(_statement, index, value);
}

void SqliteStatement::Bind(int index, std::string_view text) {
    // An empty view may carry a null pointer, which SQLite would bind as NULL.
    const char* data = text.data() != nullptr ? text.data() : "";
    sqlite3_bind_text(_statement, index, data, static_cast<int>(text.size()), SQLITE_STATIC);
}

int SqliteStatement::Step() {
    return _statement != nullptr ? sqlite3_step(_statement) : SQLITE_MISUSE;
}

bool SqliteStatement::NextRow() {
    const int rc = Step();
    if (rc == SQLITE_ROW) return true;
    // Taken before the reset, and set on each finished run, so a clean end wipes an earlier
    // failure.
    _failed = rc != SQLITE_DONE;
    Reset();
    return false;
}

bool SqliteStatement::Run() {
    while (NextRow()) {
    }
    return !_failed;
}

void SqliteStatement::Reset() {
    sqlite3_reset(_statement);
    sqlite3_clear_bindings(_statement);
}

int SqliteStatement::ColumnType(int column) const {
    return sqlite3_column_type(_statement, column);
}

std::int64_t SqliteStatement::ColumnInt(int column) const {
    return sqlite3_column_int64(_statement, column);
}

std::string SqliteStatement::ColumnText(int column) const {
    // The text is fetched first because that call may convert the value; the byte count then fits
    // the converted text and keeps zero bytes inside it.
    const auto* text = sqlite3_column_text(_statement, column);
    if (text == nullptr) return {};
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<std::size_t>(sqlite3_column_bytes(_statement, column)));
}

}  // namespace lf
