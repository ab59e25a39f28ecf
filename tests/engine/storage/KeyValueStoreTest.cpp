/*
 * Checks the key-value store in two rounds. The first runs the same tests on a memory store and a
 * file store, which must behave alike. The second covers what only files bring: values that
 * outlast the store, files that cannot be read as a store being moved aside, and the fall back to
 * memory, followed by the choice of the default path. The number of log lines is part of the
 * contract: a normal open says nothing and a problem is told in one line.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include "engine/storage/KeyValueStore.h"

namespace lf {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& path, const std::string& bytes) {
    // The temporary stream replaces any old content and closes at the end of the statement, so the
    // bytes are in the file before a store opens it.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Returns the paths and not just a count, since a test also compares a copy's bytes and looks for
// its name in the log.
std::vector<fs::path> BrokenCopies(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().find(".broken-") != std::string::npos) {
            found.push_back(entry.path());
        }
    }
    return found;
}

// The same behaviour is owed by the memory store and the file store.
struct StoreKind {
    const char* name;
    // Opens a store for one test; the memory kind ignores both arguments.
    std::function<std::unique_ptr<KeyValueStore>(const TempFolder&, Log&)> open;
};

void PrintTo(const StoreKind& kind, std::ostream* out) { *out << kind.name; }

class KeyValueStoreBehaviour : public testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        _log.SetEcho(false);
        _store = GetParam().open(_folder, _log);
    }

    // Members are destroyed in reverse, so the store closes before its log and folder go.
    TempFolder _folder;
    Log _log;
    std::unique_ptr<KeyValueStore> _store;
};

TEST_P(KeyValueStoreBehaviour, MissingKeysReadTheirDefaults) {
    EXPECT_EQ(_store->GetInt("CurrentLevelID", 1), 1);
    EXPECT_EQ(_store->GetString("RegDaySave", "01/02/24"), "01/02/24");
    // Asked after the reads, so it also shows that reading with a default does not create the key.
    EXPECT_FALSE(_store->HasKey("CurrentLevelID"));
}

TEST_P(KeyValueStoreBehaviour, ValuesReadBackExactly) {
    // The default of 42 below is not among these values, so a value that was lost cannot pass for
    // one that was kept.
    const int ints[] = {0, -1, 999999, INT_MIN, INT_MAX};
    for (int value : ints) {
        _store->SetInt("Balance", value);
        EXPECT_EQ(_store->GetInt("Balance", 42), value);
    }
    // Text that would break hand-built SQL, an empty text and an empty key.
    const std::string texts[] = {"", "it's", "x'); DROP TABLE kv; --", "Grüße \xe2\x9c\x93",
                                 std::string("a\0b", 3)};
    // The last text is built with an explicit length, because a plain literal would end at its
    // zero byte. None of the texts equals "default", so an empty text that was stored can be told
    // from a missing key.
    for (const auto& text : texts) {
        _store->SetString("RegDaySaveFull", text);
        EXPECT_EQ(_store->GetString("RegDaySaveFull", "default"), text);
    }
    _store->SetInt("", 5);
    EXPECT_EQ(_store->GetInt("", 0), 5);
    EXPECT_EQ(_store->GetInt("Balance", 42), INT_MAX) << "other keys untouched";
}

// Reading a key as the other kind gives the default and never converts, and each write replaces
// both the value and its kind. After the text "7" is stored, GetInt returns its default of -1, not
// 7.
TEST_P(KeyValueStoreBehaviour, AKeyHoldsOneValueOfOneKind) {
    _store->SetInt("Tutorial", 7);
    EXPECT_EQ(_store->GetString("Tutorial", "none"), "none");

    _store->SetString("Tutorial", "7");
    EXPECT_EQ(_store->GetInt("Tutorial", -1), -1) << "a digit text is still a text";
    EXPECT_EQ(_store->GetString("Tutorial", "none"), "7");

    _store->SetInt("Tutorial", 0);
    EXPECT_EQ(_store->GetString("Tutorial", "none"), "none");
    EXPECT_EQ(_store->GetInt("Tutorial", -1), 0);
}

TEST_P(KeyValueStoreBehaviour, DeletingKeys) {
    _store->SetInt("HeadID", 2);
    _store->SetString("RegDaySave", "01/02/24");
    _store->DeleteKey("HeadID");
    // Deleting a key that was never written must do no harm to the others.
    _store->DeleteKey("NeverWritten");
    EXPECT_FALSE(_store->HasKey("HeadID"));
    EXPECT_EQ(_store->GetInt("HeadID", -1), -1);
    EXPECT_TRUE(_store->HasKey("RegDaySave"));

    _store->DeleteAll();
    EXPECT_FALSE(_store->HasKey("RegDaySave"));
    // The store has to stay usable after everything was erased.
    _store->SetInt("HeadID", 3);
    EXPECT_EQ(_store->GetInt("HeadID", -1), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Stores, KeyValueStoreBehaviour,
    testing::Values(StoreKind{"Memory",
                              [](const TempFolder&, Log&) { return KeyValueStore::InMemory(); }},
                    StoreKind{"File",
                              [](const TempFolder& folder, Log& log) {
                                  return KeyValueStore::OpenFile(folder.File("progress.db"), log);
                              }}),
    [](const testing::TestParamInfo<StoreKind>& info) { return std::string(info.param.name); });

class KeyValueStoreFile : public testing::Test {
protected:
    void SetUp() override { _log.SetEcho(false); }

    TempFolder _folder;
    Log _log;
};

// Neither "deep" nor "deep/er" exists beforehand, so opening has to create both. The inner block
// closes the first store, so the second reads from the file alone. Balance is written and then
// deleted to show that a deletion lasts too.
TEST_F(KeyValueStoreFile, KeepsValuesAcrossReopeningAndMakesFolders) {
    const std::string path = _folder.File("deep/er/progress.db");
    {
        auto store = KeyValueStore::OpenFile(path, _log);
        EXPECT_TRUE(store->IsPersistent());
        store->SetInt("CurrentLevelID", 5);
        store->SetString("RegDaySave", "31/12/24");
        store->SetInt("Balance", 10);
        store->DeleteKey("Balance");
    }
    auto store = KeyValueStore::OpenFile(path, _log);
    EXPECT_EQ(store->GetInt("CurrentLevelID", 1), 5);
    EXPECT_EQ(store->GetString("RegDaySave", ""), "31/12/24");
    EXPECT_FALSE(store->HasKey("Balance"));
    EXPECT_TRUE(_log.Lines().empty());
}

TEST_F(KeyValueStoreFile, AWriteIsInTheFileBeforeTheCallReturns) {
    const std::string path = _folder.File("progress.db");
    // The writer stays open throughout, so the value cannot owe its place in the file to closing.
    auto writer = KeyValueStore::OpenFile(path, _log);
    writer->SetInt("CurrentLevelID", 9);
    // A second connection sees only what has been committed to the file.
    auto reader = KeyValueStore::OpenFile(path, _log);
    EXPECT_EQ(reader->GetInt("CurrentLevelID", 1), 9);
    // The reader was opened before this write, so seeing the 10 shows that it reads the file again
    // and not a copy taken on opening.
    writer->SetInt("CurrentLevelID", 10);
    EXPECT_EQ(reader->GetInt("CurrentLevelID", 1), 10);
}

// Makes a sound SQLite database that holds someone else's table, so a check that SQLite can open
// the file is not enough to recognise a store.
void WriteOtherDatabase(const fs::path& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(
        db, "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 1);",
        nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

struct BadFile {
    const char* name;
    std::function<void(const fs::path&)> make;
};

void PrintTo(const BadFile& file, std::ostream* out) { *out << file.name; }

class KeyValueStoreBadFile : public testing::TestWithParam<BadFile> {
protected:
    void SetUp() override { _log.SetEcho(false); }

    TempFolder _folder;
    Log _log;
};

// Each case puts an unusable file at the path. Opening must rename it with its bytes unchanged,
// name the copy in the single log line and start a new store on disk at the old path. The second
// open at the end shows that the new file holds values and is not itself taken for a broken one.
TEST_P(KeyValueStoreBadFile, IsMovedAsideAndTheStoreStartsEmpty) {
    const fs::path path = _folder.File("progress.db");
    GetParam().make(path);
    const std::string original = ReadAll(path);

    auto store = KeyValueStore::OpenFile(path.string(), _log);

    const auto copies = BrokenCopies(_folder.Path());
    ASSERT_EQ(copies.size(), 1u);
    // Compared as a whole: the bytes are binary and not worth printing.
    EXPECT_TRUE(ReadAll(copies[0]) == original) << "the old file is kept byte for byte";
    ASSERT_EQ(_log.Lines().size(), 1u);
    EXPECT_NE(_log.Lines().front().find(copies[0].string()), std::string::npos)
        << _log.Lines().front();

    EXPECT_TRUE(store->IsPersistent());
    EXPECT_EQ(store->GetInt("CurrentLevelID", 1), 1);
    store->SetInt("CurrentLevelID", 2);
    // Closes the first store, so the next line reads what really reached the file.
    store.reset();
    EXPECT_EQ(KeyValueStore::OpenFile(path.string(), _log)->GetInt("CurrentLevelID", 1), 2);
    EXPECT_EQ(_log.Lines().size(), 1u) << "the fresh file opens quietly";
}

// TruncatedHeader has 15 bytes, one short of the 16-byte text that begins an SQLite file, whose
// last byte is zero. Garbage has no such text at all.
INSTANTIATE_TEST_SUITE_P(
    Files, KeyValueStoreBadFile,
    testing::Values(
        BadFile{"Garbage",
                [](const fs::path& p) { WriteAll(p, std::string(5000, '\x5a') + "not sqlite"); }},
        BadFile{"TruncatedHeader", [](const fs::path& p) { WriteAll(p, "SQLite format 3"); }},
        BadFile{"OtherDatabase", WriteOtherDatabase},
        BadFile{"DamagedStore",
                [](const fs::path& p) {
                    {
                        Log quiet;
                        quiet.SetEcho(false);
                        auto store = KeyValueStore::OpenFile(p.string(), quiet);
                        // Enough keys to fill several pages, so the bytes written over the file
                        // below land on existing data.
                        for (int i = 0; i < 2000; ++i) store->SetInt("key" + std::to_string(i), i);
                    }
                    // Scribble over the pages after the header.
                    std::fstream file(p, std::ios::binary | std::ios::in | std::ios::out);
                    // Opening for both reading and writing keeps the rest of the file, which
                    // writing alone would cut to nothing. With SQLite's default pages of 4096
                    // bytes, the 3000 bytes from offset 4106 fall within the second page, and the
                    // header in the first stays whole.
                    file.seekp(4096 + 10);
                    file << std::string(3000, '\x7f');
                }}),
    [](const testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

TEST_F(KeyValueStoreFile, TwoBrokenFilesInOneSecondDoNotCollide) {
    const fs::path path = _folder.File("progress.db");
    WriteAll(path, "garbage one");
    KeyValueStore::OpenFile(path.string(), _log);
    // The first open left a new store at this path; it is removed so that the second piece of
    // garbage starts from a clear place. Both copies must remain, so the second may not take the
    // first one's name.
    fs::remove(path);
    WriteAll(path, "garbage two");
    KeyValueStore::OpenFile(path.string(), _log);
    EXPECT_EQ(BrokenCopies(_folder.Path()).size(), 2u);
}

TEST_F(KeyValueStoreFile, FallsBackToMemoryWhenNoFileCanBeMade) {
    // A regular file stands where the path needs a folder, so neither the folder nor the database
    // can be created.
    WriteAll(_folder.File("blocker"), "a file where a folder should be");
    auto store = KeyValueStore::OpenFile(_folder.File("blocker/progress.db"), _log);
    EXPECT_FALSE(store->IsPersistent());
    ASSERT_EQ(_log.Lines().size(), 1u);
    EXPECT_NE(_log.Lines().front().find("memory"), std::string::npos);
    store->SetInt("Balance", 3);
    EXPECT_EQ(store->GetInt("Balance", 0), 3);
    // The file in the way must not be replaced by a folder.
    EXPECT_TRUE(fs::is_regular_file(_folder.File("blocker")));
}

TEST(KeyValueStore, ADefaultConstructedStoreLivesInMemory) {
    KeyValueStore store;
    EXPECT_FALSE(store.IsPersistent());
    store.SetInt("Balance", 1);
    // Moving has to carry the contents along, as a memory store has no file to read them from
    // again.
    KeyValueStore moved = std::move(store);
    EXPECT_EQ(moved.GetInt("Balance", 0), 1);
}

// XDG_DATA_HOME counts only when it holds an absolute path. A relative, empty or unset one falls
// back to .local/share under HOME, so "relative/data" with "/home/ada" gives a path under
// /home/ada/.local/share.
TEST(DefaultProgressPath, FollowsTheDataFolderRules) {
    struct Case {
        std::optional<std::string> dataHome;
        std::optional<std::string> home;
        std::string expected;
    };
    const Case cases[] = {
        {"/data", "/home/ada", "/data/limbforge/progress.db"},
        {"relative/data", "/home/ada", "/home/ada/.local/share/limbforge/progress.db"},
        {"", "/home/ada", "/home/ada/.local/share/limbforge/progress.db"},
        {std::nullopt, "/home/ada", "/home/ada/.local/share/limbforge/progress.db"},
    };
    for (const auto& c : cases) {
        // Both variables are set anew for each row, with no value meaning unset, so the result
        // does not depend on the environment the tests run in.
        ScopedEnv data("XDG_DATA_HOME", c.dataHome);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(DefaultProgressPath(), c.expected) << c.dataHome.value_or("(unset)");
    }
}

}  // namespace
}  // namespace lf
