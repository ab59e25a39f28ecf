#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace lf {

// A prepared statement kept for the life of its connection. Values only ever
// reach SQL through Bind, never through the statement text.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // False when the text did not prepare (bad SQL or a database of another layout).
    bool Valid() const { return _statement != nullptr; }

    // Indexes start at 1. Bound text must outlive the next Step.
    void Bind(int index, std::int64_t value);
    void Bind(int index, std::string_view text);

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
};

}  // namespace lf
