#include "engine/services/AnalyticsOutbox.h"

#include <cstdio>
#include <limits>
#include <random>

#include "engine/services/PropertyJson.h"
#include "engine/storage/SqliteTransaction.h"

namespace lf {

namespace {

// SQLite copies the WAL back into the file (and syncs) every 1000 pages by default:
// an 18 ms stall in whichever frame's Flush crosses the line. The outbox does it at
// launch and when closed instead; the cap (64 MB) only bounds a pathological session.
constexpr const char* CHECKPOINT_SETUP =
    "PRAGMA wal_autocheckpoint = 16384; PRAGMA wal_checkpoint(TRUNCATE);";

constexpr SqliteSchema SCHEMA{
    0x4c46414f,  // "LFAO"
    2,
    "CREATE TABLE outbox (seq INTEGER PRIMARY KEY AUTOINCREMENT, kind INTEGER NOT NULL, "
    "name TEXT NOT NULL, payload TEXT NOT NULL) STRICT;"
    "CREATE TABLE set_once (name TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) STRICT, "
    "WITHOUT ROWID;"
    "CREATE TABLE meta (name TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) STRICT, "
    "WITHOUT ROWID;",
};

// Properties go as [[name, value], ...] so their order and kinds survive. One writer
// serves a whole Append: this runs for every record.
void EncodePayload(const OutboxRecord& record, JsonWriter& out) {
    out.Clear();
    if (record.kind != OutboxKind::Event) {
        WritePropertyValue(out, record.value);
        return;
    }
    out.BeginArray();
    for (const auto& [name, value] : record.properties) {
        out.BeginArray().Value(name);
        WritePropertyValue(out, value);
        out.EndArray();
    }
    out.EndArray();
}

void DecodePayload(std::string_view text, OutboxRecord& record) {
    const auto payload = JsonValue::Parse(text);
    if (!payload) return;
    if (record.kind != OutboxKind::Event) {
        if (auto value = ReadPropertyValue(*payload)) record.value = std::move(*value);
        return;
    }
    for (std::size_t i = 0; i < payload->Size(); ++i) {
        const JsonValue pair = (*payload)[i];
        if (pair.Size() != 2) continue;
        auto name = pair[0].Text();
        auto value = ReadPropertyValue(pair[1]);
        if (name && value) record.properties.emplace_back(std::move(*name), std::move(*value));
    }
}

// 128 random bits, so ids from two outboxes (another machine, or a file moved aside
// and started again) never meet at the endpoint.
std::string NewOutboxId() {
    std::random_device random;
    std::string id;
    char digits[9];
    for (int i = 0; i < 4; ++i) {
        std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(random()));
        id += digits;
    }
    return id;
}

}  // namespace

std::unique_ptr<AnalyticsOutbox> AnalyticsOutbox::InMemory() {
    auto db = SqliteDatabase::OpenMemory(SCHEMA);
    if (!db) return nullptr;
    auto outbox = std::make_unique<AnalyticsOutbox>(std::move(db), false);
    return outbox->Prepared() ? std::move(outbox) : nullptr;
}

std::unique_ptr<AnalyticsOutbox> AnalyticsOutbox::OpenFile(const std::string& path, Log& log) {
    // A lost frame of events after a power cut is acceptable; a slow frame is not.
    auto db = SqliteDatabase::OpenFile(path, SCHEMA, SqliteSync::Normal, log, "Analytics outbox");
    if (db) {
        db->Execute(CHECKPOINT_SETUP);
        auto outbox = std::make_unique<AnalyticsOutbox>(std::move(db), true);
        if (outbox->Prepared()) return outbox;
        log.Write("Analytics outbox: " + path + " could not be used (" + outbox->LastError() +
                  "); keeping data in memory for this run");
    }
    return InMemory();
}

AnalyticsOutbox::AnalyticsOutbox(std::unique_ptr<SqliteDatabase> db, bool persistent)
    : _db(std::move(db)),
      _insert(*_db, "INSERT INTO outbox (seq, kind, name, payload) VALUES (?1, ?2, ?3, ?4)"),
      _insertOnce(*_db, "INSERT OR IGNORE INTO set_once (name, value) VALUES (?1, ?2)"),
      _trim(*_db, "DELETE FROM outbox WHERE seq <= ?1"),
      _selectBatch(*_db, "SELECT seq, kind, name, payload FROM outbox ORDER BY seq LIMIT ?1"),
      _selectOnce(*_db, "SELECT value FROM set_once WHERE name = ?1"),
      _lastSequence(*_db,
                    "SELECT ifnull((SELECT seq FROM sqlite_sequence WHERE name = 'outbox'), 0)"),
      _persistent(persistent) {
    // Whichever connection comes first names the outbox; the others read its name.
    SqliteStatement name(*_db, "INSERT OR IGNORE INTO meta (name, value) VALUES ('id', ?1)");
    SqliteStatement read(*_db, "SELECT value FROM meta WHERE name = 'id'");
    const std::string fresh = NewOutboxId();
    name.Bind(1, fresh);
    if (name.Run() && read.NextRow()) _id = read.ColumnText(0);
    read.Reset();
}

bool AnalyticsOutbox::Prepared() const {
    return _insert.Valid() && _insertOnce.Valid() && _trim.Valid() && _selectBatch.Valid() &&
           _selectOnce.Valid() && _lastSequence.Valid() && !_id.empty();
}

bool AnalyticsOutbox::Append(const std::vector<OutboxRecord>& records) {
    if (records.empty()) return true;
    SqliteTransaction transaction(*_db);
    bool ok = transaction.Began();
    JsonWriter payload;
    for (const auto& record : records) {
        if (!ok) break;
        EncodePayload(record, payload);
        _insert.Bind(1, record.sequence);
        _insert.Bind(2, static_cast<std::int64_t>(record.kind));
        _insert.Bind(3, record.name);
        _insert.Bind(4, payload.Text());
        ok = _insert.Run();
        if (ok && record.kind == OutboxKind::SetOnceUserProperty) {
            const auto* text = std::get_if<std::string>(&record.value);
            _insertOnce.Bind(1, record.name);
            _insertOnce.Bind(2, text != nullptr ? std::string_view(*text) : std::string_view());
            ok = _insertOnce.Run();
        }
    }
    // Sequence numbers are unique and grow, so at most _cap of them lie above this line.
    std::int64_t dropped = 0;
    if (ok) {
        _trim.Bind(1, records.back().sequence - static_cast<std::int64_t>(_cap));
        ok = _trim.Run();
        dropped = _db->Changes();
    }
    if (ok && transaction.Commit()) {
        _dropped += dropped;
        return true;
    }
    // Taken before the rollback, which would replace it.
    _lastFailure = _db->LastError();
    return false;
}

std::vector<OutboxRecord> AnalyticsOutbox::ReadAll() const {
    return ReadOldest(std::numeric_limits<std::int64_t>::max());
}

std::vector<OutboxRecord> AnalyticsOutbox::ReadOldest(std::int64_t limit) const {
    std::vector<OutboxRecord> records;
    _selectBatch.Bind(1, limit);
    while (_selectBatch.NextRow()) {
        OutboxRecord record;
        record.sequence = _selectBatch.ColumnInt(0);
        const auto kind = _selectBatch.ColumnInt(1);
        if (kind < 0 || kind > static_cast<int>(OutboxKind::SetOnceUserProperty)) continue;
        record.kind = static_cast<OutboxKind>(kind);
        record.name = _selectBatch.ColumnText(2);
        DecodePayload(_selectBatch.ColumnText(3), record);
        records.push_back(std::move(record));
    }
    return records;
}

bool AnalyticsOutbox::RemoveThrough(std::int64_t sequence) {
    _trim.Bind(1, sequence);
    return _trim.Run();
}

std::optional<std::string> AnalyticsOutbox::SetOnceValue(std::string_view name) const {
    _selectOnce.Bind(1, name);
    std::optional<std::string> value;
    if (_selectOnce.NextRow()) value = _selectOnce.ColumnText(0);
    _selectOnce.Reset();
    return value;
}

std::int64_t AnalyticsOutbox::LastSequence() const {
    std::int64_t last = 0;
    if (_lastSequence.NextRow()) last = _lastSequence.ColumnInt(0);
    _lastSequence.Reset();
    return last;
}

}  // namespace lf
