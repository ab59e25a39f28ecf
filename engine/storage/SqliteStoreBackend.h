#pragma once

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/SqliteDatabase.h"
#include "engine/storage/SqliteStatement.h"
#include "engine/storage/StoreBackend.h"

namespace lf {

// Keys in an SQLite file. Every write is its own transaction and is in the WAL
// before the call returns.
class SqliteStoreBackend final : public StoreBackend {
public:
    // The level the store uses; see Open.
    static constexpr SqliteSync DEFAULT_SYNC = SqliteSync::Normal;

    // nullptr (after one log line) when no file can be used; a broken file is moved aside.
    static std::unique_ptr<SqliteStoreBackend> Open(const std::string& path, Log& log,
                                                    SqliteSync sync = DEFAULT_SYNC);

    std::optional<StoredValue> Read(std::string_view key) const override;
    bool Contains(std::string_view key) const override;
    void WriteInt(std::string_view key, int value) override;
    void WriteText(std::string_view key, std::string_view value) override;
    void Erase(std::string_view key) override;
    void EraseAll() override;
    bool IsPersistent() const override { return true; }

    SqliteStoreBackend(std::unique_ptr<SqliteDatabase> db, Log& log);

private:
    bool Prepared() const;
    // Says once that the file stopped taking writes or reads; the game carries on.
    void Report(bool ok, std::string_view action) const;

    std::unique_ptr<SqliteDatabase> _db;
    // Declared after _db: finalised before the connection closes.
    mutable SqliteStatement _select;
    mutable SqliteStatement _exists;
    SqliteStatement _upsert;
    SqliteStatement _delete;
    SqliteStatement _deleteAll;
    Log& _log;
    mutable bool _failureReported = false;
};

}  // namespace lf
