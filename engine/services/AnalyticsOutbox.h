#pragma once

#include <cstddef>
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
// their order. It also remembers the first value of each set-once property. Several
// connections may share one file: the game's frame appends, the uploader removes.
class AnalyticsOutbox {
public:
    // Enough for weeks of an offline player (a record is about 100 bytes).
    static constexpr std::size_t DEFAULT_CAP = 100000;

    // nullptr only if SQLite cannot make even a memory database.
    static std::unique_ptr<AnalyticsOutbox> InMemory();
    // A file that is not a readable outbox is moved aside; with no usable file the
    // outbox lives in memory. Either way one log line says so.
    static std::unique_ptr<AnalyticsOutbox> OpenFile(const std::string& path, Log& log);

    AnalyticsOutbox(std::unique_ptr<SqliteDatabase> db, bool persistent);

    // False when a statement did not prepare; such an outbox must not be used.
    bool Prepared() const;
    // Stores the records, and the first value of each set-once property among them,
    // in one transaction: all of them or none. Beyond the cap the oldest are dropped.
    bool Append(const std::vector<OutboxRecord>& records);
    std::vector<OutboxRecord> ReadAll() const;
    // The oldest records, at most limit of them.
    std::vector<OutboxRecord> ReadOldest(std::int64_t limit) const;
    // Removes every record up to and including this sequence number.
    bool RemoveThrough(std::int64_t sequence);
    // Random, made with the file: with a record's sequence number, an id no other
    // outbox gives.
    const std::string& Id() const { return _id; }
    void SetCap(std::size_t cap) { _cap = cap; }
    // Records dropped for the cap by this connection.
    std::int64_t DroppedCount() const { return _dropped; }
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
    SqliteStatement _insert;
    SqliteStatement _insertOnce;
    SqliteStatement _trim;
    mutable SqliteStatement _selectBatch;
    mutable SqliteStatement _selectOnce;
    mutable SqliteStatement _lastSequence;
    bool _persistent;
    std::string _id;
    std::size_t _cap = DEFAULT_CAP;
    std::int64_t _dropped = 0;
    std::string _lastFailure;
};

}  // namespace lf
