#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3_stmt;

namespace lf {

class SqliteDatabase;

// A prepared statement kept for the life of its connection. Values only ever
// reach SQL through Bind, never through the statement text.
class SqliteStatement {
public:
    SqliteStatement(SqliteDatabase& db, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // False when the text did not prepare (bad SQL or a database of another layout).
    bool Valid() const { return _statement != nullptr; }

    // Indexes start at 1. Bound text must outlive the next Step.
    void Bind(int index, std::int64_t value);
    void Bind(int index, std::string_view text);

    // Steps to the next row: true while there is one. At the end, or on an error
    // (then Failed() is true), it resets, so the next call starts a new run.
    bool NextRow();
    // Whether the last run of NextRow or Run stopped on an error.
    bool Failed() const { return _failed; }

    // One step: SQLITE_ROW, SQLITE_DONE or an error code.
    int Step();
    // Steps to the end and resets; true when it ran to completion.
    bool Run();
    // Ends the current run and clears bindings, so no read stays open between calls.
    void Reset();

    int ColumnType(int column) const;
    std::int64_t ColumnInt(int column) const;
    std::string ColumnText(int column) const;

private:
    sqlite3_stmt* _statement = nullptr;
    bool _failed = false;
};

}  // namespace lf
