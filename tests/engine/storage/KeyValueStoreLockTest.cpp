// A progress file another program holds locked: no change is lost, the frame does not
// wait on it, and the log says once that saving stopped and once that it resumed.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/core/Engine.h"
#include "engine/storage/KeyValueStore.h"
#include "support/TempFolder.h"

namespace lf {
namespace {

// Another program's connection to the same file, holding its write lock while it lives.
class WriteLock {
public:
    // BEGIN IMMEDIATE takes the write lock at once, where a plain BEGIN would wait for the first
    // write. If the lock cannot be had, _held stays false.
    explicit WriteLock(const std::string& path) {
        sqlite3_open(path.c_str(), &_db);
        _held = sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~WriteLock() {
        Release();
        sqlite3_close(_db);
    }
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

    bool Held() const { return _held; }
    // Rolls back, so the lock leaves no change in the file. Clearing the flag makes a second call
    // do nothing, which lets a test release early and the destructor call this again.
    void Release() {
        if (_held) sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        _held = false;
    }

private:
    sqlite3* _db = nullptr;
    bool _held = false;
};

class KeyValueStoreLocked : public testing::Test {
protected:
    // These three values reach the file before any lock exists, so they are what a fresh
    // connection finds while later changes are held back.
    void SetUp() override {
        _log.SetEcho(false);
        _store = KeyValueStore::OpenFile(_path, _log);
        _store->SetInt("Balance", 100);
        _store->SetInt("HeadID", 2);
        _store->SetString("RegDaySave", "01/02/24");
    }

    // What a fresh connection finds in the file.
    std::unique_ptr<KeyValueStore> Reopened() {
        Log quiet;
        quiet.SetEcho(false);
        return KeyValueStore::OpenFile(_path, quiet);
    }

    std::size_t LinesSaying(const std::string& text) const {
        std::size_t n = 0;
        for (const auto& line : _log.Lines()) n += line.find(text) != std::string::npos;
        return n;
    }

    // The order matters: _path is built from _folder, and members are destroyed in reverse, so the
    // store closes while its log and folder still exist. Closing can still write to both.
    TempFolder _folder;
    std::string _path = _folder.File("progress.db");
    Log _log;
    std::unique_ptr<KeyValueStore> _store;
};

TEST_F(KeyValueStoreLocked, KeepsEveryChangeAndWritesThemOnceTheLockIsGone) {
    WriteLock lock(_path);
    ASSERT_TRUE(lock.Held());

    // Forty writes to one key while locked; only the last, 140, has to reach the file.
    for (int balance = 101; balance <= 140; ++balance) _store->SetInt("Balance", balance);
    _store->SetInt("CurrentLevelID", 3);
    _store->SetString("RegDaySave", "02/02/24");
    _store->DeleteKey("HeadID");
    for (int frame = 0; frame < 30; ++frame) _store->OnFrameEnd();

    // The game reads its own changes while the file cannot take them.
    EXPECT_EQ(_store->GetInt("Balance", 0), 140);
    EXPECT_EQ(_store->GetInt("CurrentLevelID", 1), 3);
    EXPECT_EQ(_store->GetString("RegDaySave", ""), "02/02/24");
    EXPECT_FALSE(_store->HasKey("HeadID"));
    EXPECT_EQ(Reopened()->GetInt("Balance", 0), 100) << "nothing reached the file yet";
    ASSERT_EQ(_log.Lines().size(), 1u) << "said once, not per write or frame";
    EXPECT_NE(_log.Lines().front().find("progress is not being saved"), std::string::npos)
        << _log.Lines().front();
    EXPECT_NE(_log.Lines().front().find("cannot save"), std::string::npos)
        << "a problem line, so the window shows it";

    lock.Release();
    // One frame end after the release is enough to write all the kept changes, the deletion
    // included.
    _store->OnFrameEnd();

    auto file = Reopened();
    EXPECT_EQ(file->GetInt("Balance", 0), 140);
    EXPECT_EQ(file->GetInt("CurrentLevelID", 1), 3);
    EXPECT_EQ(file->GetString("RegDaySave", ""), "02/02/24");
    EXPECT_FALSE(file->HasKey("HeadID"));
    EXPECT_EQ(LinesSaying("again"), 1u);
    // One line for the stop and one for the resumption, nothing else.
    EXPECT_EQ(_log.Lines().size(), 2u);
}

// The order of the three calls is the point: DeleteAll must drop the kept Tutorial write as well
// as the keys already in the file, while CurrentLevelID, set after it, must survive.
TEST_F(KeyValueStoreLocked, ErasingEverythingWhileLockedDropsOnlyWhatCameBefore) {
    WriteLock lock(_path);
    _store->SetInt("Tutorial", 0);
    _store->DeleteAll();
    _store->SetInt("CurrentLevelID", 2);
    EXPECT_FALSE(_store->HasKey("Balance"));
    EXPECT_EQ(_store->GetInt("Tutorial", 1), 1);
    lock.Release();
    _store->OnFrameEnd();

    auto file = Reopened();
    EXPECT_FALSE(file->HasKey("Balance"));
    EXPECT_FALSE(file->HasKey("Tutorial"));
    EXPECT_FALSE(file->HasKey("RegDaySave"));
    EXPECT_EQ(file->GetInt("CurrentLevelID", 1), 2);
}

TEST_F(KeyValueStoreLocked, TheEnginesFramesRetryAndAWriteAfterTheLockSavesTheOlderOnesFirst) {
    Engine engine;
    engine.GetLog().SetEcho(false);
    // The engine takes over the store, so from here on the test uses the reference and no longer
    // _store.
    KeyValueStore& store = engine.Provide(std::move(_store));
    WriteLock lock(_path);
    store.SetInt("Balance", 1);
    engine.Tick(1.0f / 60.0f);
    lock.Release();
    // A write that finds the file free takes the kept changes with it.
    store.SetInt("LegID", 4);
    EXPECT_EQ(Reopened()->GetInt("Balance", 0), 1);
    EXPECT_EQ(Reopened()->GetInt("LegID", -1), 4);

    WriteLock again(_path);
    // No write follows this release, so only the tick can bring the 2 into the file.
    store.SetInt("Balance", 2);
    again.Release();
    engine.Tick(1.0f / 60.0f);
    EXPECT_EQ(Reopened()->GetInt("Balance", 0), 2) << "the frame wrote it";
}

TEST_F(KeyValueStoreLocked, ClosingSavesWhatIsStillKept) {
    {
        // The lock ends with this block and no frame end follows, so the 5 can only be written by
        // closing the store.
        WriteLock lock(_path);
        _store->SetInt("Balance", 5);
    }
    _store.reset();
    EXPECT_EQ(Reopened()->GetInt("Balance", 0), 5);
}

TEST_F(KeyValueStoreLocked, ClosingWhileStillLockedSaysWhatIsLost) {
    WriteLock lock(_path);
    _store->SetInt("Balance", 5);
    _store.reset();
    // The first line comes from the failed write, the second from closing with that change still
    // unsaved.
    EXPECT_EQ(_log.Lines().size(), 2u);
    EXPECT_NE(_log.Lines().back().find("cannot save the last changes"), std::string::npos)
        << _log.Lines().back();
    lock.Release();
    // The file still has the 100 from SetUp, because the 5 existed only in memory.
    EXPECT_EQ(Reopened()->GetInt("Balance", 0), 100);
}

}  // namespace
}  // namespace lf
