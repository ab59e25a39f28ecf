#pragma once

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/PendingWrites.h"
#include "engine/storage/SqliteDatabase.h"
#include "engine/storage/SqliteStatement.h"
#include "engine/storage/StoreBackend.h"

namespace lf {

// Keys in an SQLite file. Every write is its own transaction and is in the WAL
// before the call returns. A write the file cannot take (another program holds its
// lock, the disk is full) is kept in memory, read back from there, and written with
// the later ones at the next write or frame that finds the file free; the log says
// once that progress is not being saved and once that it is again.
class SqliteStoreBackend final : public StoreBackend {
public:
    // The level the store uses; see Open.
    static constexpr SqliteSync DEFAULT_SYNC = SqliteSync::Normal;
    // A write waits this long for another connection's lock, then is kept for later;
    // a retry does not wait at all, so a locked file never holds up a frame.
    static constexpr int WRITE_WAIT_MS = 10;
    // On closing, the last chance to save what is still kept.
    static constexpr int CLOSING_WAIT_MS = 1000;

    // nullptr (after one log line) when no file can be used; a broken file is moved aside.
    static std::unique_ptr<SqliteStoreBackend> Open(const std::string& path, Log& log,
                                                    SqliteSync sync = DEFAULT_SYNC);

    SqliteStoreBackend(std::unique_ptr<SqliteDatabase> db, std::string path, Log& log);
    ~SqliteStoreBackend() override;
    SqliteStoreBackend(const SqliteStoreBackend&) = delete;
    SqliteStoreBackend& operator=(const SqliteStoreBackend&) = delete;

    std::optional<StoredValue> Read(std::string_view key) const override;
    bool Contains(std::string_view key) const override;
    void WriteInt(std::string_view key, int value) override;
    void WriteText(std::string_view key, std::string_view value) override;
    void Erase(std::string_view key) override;
    void EraseAll() override;
    bool IsPersistent() const override { return true; }
    void Retry() override;

private:
    bool Prepared() const;
    // Writes every kept change in one transaction, waiting up to waitMs for the lock.
    void Save(int waitMs);
    void SaveNow();
    bool WriteKept();
    // Says once that the file stopped answering reads; the game carries on.
    void ReportRead(bool ok) const;

    std::unique_ptr<SqliteDatabase> _db;
    // Declared after _db: finalised before the connection closes.
    mutable SqliteStatement _select;
    mutable SqliteStatement _exists;
    SqliteStatement _upsert;
    SqliteStatement _delete;
    SqliteStatement _deleteAll;
    PendingWrites _kept;
    std::string _path;
    Log& _log;
    bool _saving = true;
    std::string _saveError;
    mutable bool _readFailureReported = false;
};

}  // namespace lf
