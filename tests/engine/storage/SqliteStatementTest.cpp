/*
 * Runs prepared statements against an in-memory SQLite database and checks binding, row stepping,
 * error reporting and transactions. Each test starts from a fresh table, writes through the
 * fixture's reusable insert statement, and reads the result back with a newly prepared select.
 */
#include "engine/storage/SqliteStatement.h"

#include <gtest/gtest.h>

#include "engine/storage/SqliteDatabase.h"
#include "engine/storage/SqliteTransaction.h"

namespace lf {
namespace {

constexpr SqliteSchema SCHEMA{0x4c465454, 1, "CREATE TABLE t (n INTEGER NOT NULL, s TEXT) STRICT;"};

class SqliteStatementTest : public testing::Test {
protected:
    std::vector<std::pair<std::int64_t, std::string>> Rows() {
        SqliteStatement select(*_db, "SELECT n, s FROM t ORDER BY n");
        std::vector<std::pair<std::int64_t, std::string>> rows;
        while (select.NextRow()) rows.emplace_back(select.ColumnInt(0), select.ColumnText(1));
        // NextRow() returning false ends the loop, so Failed() has to be asked afterwards to tell
        // an error from the end of the rows.
        EXPECT_FALSE(select.Failed());
        return rows;
    }

    bool Insert(std::int64_t n, std::string_view s) {
        _insert.Bind(1, n);
        _insert.Bind(2, s);
        return _insert.Run();
    }

    std::unique_ptr<SqliteDatabase> _db = SqliteDatabase::OpenMemory(SCHEMA);
    // Declared after _db because members initialise in order and preparing the insert needs the
    // open database.
    SqliteStatement _insert{*_db, "INSERT INTO t (n, s) VALUES (?1, ?2)"};
};

TEST_F(SqliteStatementTest, RowsStepInOrderAndARunCanStartAgain) {
    ASSERT_TRUE(_insert.Valid());
    EXPECT_TRUE(Insert(2, "two"));
    EXPECT_TRUE(Insert(1, std::string_view()));  // empty, not NULL
    const std::vector<std::pair<std::int64_t, std::string>> expected = {{1, ""}, {2, "two"}};
    EXPECT_EQ(Rows(), expected);
    EXPECT_EQ(Rows(), expected);
}

TEST_F(SqliteStatementTest, AFailedRunSaysSo) {
    SqliteStatement bad(*_db, "INSERT INTO t (n) VALUES (?1)");
    bad.Bind(1, std::string_view("not a number"));  // STRICT refuses it
    EXPECT_FALSE(bad.Run());
    EXPECT_TRUE(bad.Failed());
    EXPECT_FALSE(SqliteStatement(*_db, "SELECT nothing FROM nowhere").Valid());
}

TEST_F(SqliteStatementTest, ATransactionNotCommittedLeavesNothing) {
    {
        SqliteTransaction transaction(*_db);
        ASSERT_TRUE(transaction.Began());
        EXPECT_TRUE(Insert(1, "gone"));
    }
    // Leaving the block destroys the transaction without Commit(), which must undo the insert even
    // though Insert() itself reported success.
    EXPECT_TRUE(Rows().empty());
    {
        SqliteTransaction transaction(*_db);
        EXPECT_TRUE(Insert(2, "kept"));
        EXPECT_TRUE(transaction.Commit());
    }
    EXPECT_EQ(Rows().size(), 1u);
    // Counts the rows of the latest insert, so the select inside Rows() must not disturb it.
    EXPECT_EQ(_db->Changes(), 1);
}

}  // namespace
}  // namespace lf
