#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/OutboxRecord.h"
#include "engine/storage/SqliteDatabase.h"
#include "engine/storage/SqliteStatement.h"

namespace lf {

// The local queue of analytics records: survives a crash of the game and keeps
// their order. It also remembers the first value of each set-once property.
class AnalyticsOutbox {
public:
    // nullptr only if SQLite cannot make even a memory database.
    static std::unique_ptr<AnalyticsOutbox> InMemory();
    // A file that is not a readable outbox is moved aside; with no usable file the
    // outbox lives in memory. Either way one log line says so.
    static std::unique_ptr<AnalyticsOutbox> OpenFile(const std::string& path, Log& log);

    AnalyticsOutbox(std::unique_ptr<SqliteDatabase> db, bool persistent);

    // False when a statement did not prepare; such an outbox must not be used.
    bool Prepared() const;
    // Stores the records, and the first value of each set-once property among them,
    // in one transaction: all of them or none.
    bool Append(const std::vector<OutboxRecord>& records);
    std::vector<OutboxRecord> ReadAll() const;
    std::optional<std::string> SetOnceValue(std::string_view name) const;
    // The highest sequence number ever stored (0 for a new outbox).
    std::int64_t LastSequence() const;
    bool IsPersistent() const { return _persistent; }
    std::string LastError() const { return _db->LastError(); }
    // Why the last Append failed.
    const std::string& LastFailure() const { return _lastFailure; }

private:
    std::unique_ptr<SqliteDatabase> _db;
    // Declared after _db: finalised before the connection closes.
    SqliteStatement _begin;
    SqliteStatement _commit;
    SqliteStatement _rollback;
    SqliteStatement _insert;
    SqliteStatement _insertOnce;
    mutable SqliteStatement _selectAll;
    mutable SqliteStatement _selectOnce;
    mutable SqliteStatement _lastSequence;
    bool _persistent;
    std::string _lastFailure;
};

}  // namespace lf
