#include "engine/services/AnalyticsOutbox.h"

#include <sqlite3.h>

#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>

namespace lf {

namespace {

using Json = nlohmann::json;

// SQLite copies the WAL back into the file (and syncs) every 1000 pages by default:
// an 18 ms stall in whichever frame's Flush crosses the line. The outbox does it at
// launch and when closed instead; the cap (64 MB) only bounds a pathological session.
constexpr const char* CHECKPOINT_SETUP =
    "PRAGMA wal_autocheckpoint = 16384; PRAGMA wal_checkpoint(TRUNCATE);";

constexpr SqliteSchema SCHEMA{
    0x4c46414f,  // "LFAO"
    1,
    "CREATE TABLE outbox (seq INTEGER PRIMARY KEY AUTOINCREMENT, kind INTEGER NOT NULL, "
    "name TEXT NOT NULL, payload TEXT NOT NULL) STRICT;"
    "CREATE TABLE set_once (name TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) STRICT, "
    "WITHOUT ROWID;",
};

std::optional<PropertyValue> FromJson(const Json& json) {
    if (json.is_number_integer()) {
        const auto number = json.get<std::int64_t>();
        if (number >= std::numeric_limits<int>::min() &&
            number <= std::numeric_limits<int>::max()) {
            return static_cast<int>(number);
        }
    }
    if (json.is_string()) return json.get<std::string>();
    return std::nullopt;
}

void AppendString(std::string& out, std::string_view text) {
    for (unsigned char c : text) {
        if (c >= 0x80) {
            // Text from the game is not checked for UTF-8: let the library replace bad bytes.
            out += Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
            return;
        }
    }
    out += '"';
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
}

void AppendValue(std::string& out, const PropertyValue& value) {
    if (const int* number = std::get_if<int>(&value)) {
        out += std::to_string(*number);
    } else {
        AppendString(out, std::get<std::string>(value));
    }
}

// Properties go as [[name, value], ...] so their order and kinds survive. Written by
// hand: this runs for every record and a JSON tree per record costs a third of a flush.
void EncodePayload(const OutboxRecord& record, std::string& out) {
    out.clear();
    if (record.kind != OutboxKind::Event) {
        AppendValue(out, record.value);
        return;
    }
    out += '[';
    for (const auto& [name, value] : record.properties) {
        if (out.size() > 1) out += ',';
        out += '[';
        AppendString(out, name);
        out += ',';
        AppendValue(out, value);
        out += ']';
    }
    out += ']';
}

void DecodePayload(std::string_view text, OutboxRecord& record) {
    const Json payload = Json::parse(text, nullptr, false);
    if (record.kind == OutboxKind::Event) {
        if (!payload.is_array()) return;
        for (const auto& pair : payload) {
            if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string()) continue;
            if (auto value = FromJson(pair[1])) {
                record.properties.emplace_back(pair[0].get<std::string>(), std::move(*value));
            }
        }
    } else if (auto value = FromJson(payload)) {
        record.value = std::move(*value);
    }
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
      _begin(_db->Handle(), "BEGIN IMMEDIATE"),
      _commit(_db->Handle(), "COMMIT"),
      _rollback(_db->Handle(), "ROLLBACK"),
      _insert(_db->Handle(),
              "INSERT INTO outbox (seq, kind, name, payload) VALUES (?1, ?2, ?3, ?4)"),
      _insertOnce(_db->Handle(), "INSERT OR IGNORE INTO set_once (name, value) VALUES (?1, ?2)"),
      _selectAll(_db->Handle(), "SELECT seq, kind, name, payload FROM outbox ORDER BY seq"),
      _selectOnce(_db->Handle(), "SELECT value FROM set_once WHERE name = ?1"),
      _lastSequence(_db->Handle(),
                    "SELECT ifnull((SELECT seq FROM sqlite_sequence WHERE name = 'outbox'), 0)"),
      _persistent(persistent) {}

bool AnalyticsOutbox::Prepared() const {
    return _begin.Valid() && _commit.Valid() && _rollback.Valid() && _insert.Valid() &&
           _insertOnce.Valid() && _selectAll.Valid() && _selectOnce.Valid() &&
           _lastSequence.Valid();
}

bool AnalyticsOutbox::Append(const std::vector<OutboxRecord>& records) {
    if (records.empty()) return true;
    if (!_begin.Run()) return false;
    bool ok = true;
    std::string payload;
    for (const auto& record : records) {
        EncodePayload(record, payload);
        _insert.Bind(1, record.sequence);
        _insert.Bind(2, static_cast<std::int64_t>(record.kind));
        _insert.Bind(3, record.name);
        _insert.Bind(4, payload);
        ok = _insert.Run();
        if (ok && record.kind == OutboxKind::SetOnceUserProperty) {
            const auto* text = std::get_if<std::string>(&record.value);
            _insertOnce.Bind(1, record.name);
            _insertOnce.Bind(2, text != nullptr ? std::string_view(*text) : std::string_view());
            ok = _insertOnce.Run();
        }
        if (!ok) break;
    }
    if (ok && _commit.Run()) return true;
    // Taken before the rollback, which would replace it.
    _lastFailure = _db->LastError();
    _rollback.Run();
    return false;
}

std::vector<OutboxRecord> AnalyticsOutbox::ReadAll() const {
    std::vector<OutboxRecord> records;
    while (_selectAll.Step() == SQLITE_ROW) {
        OutboxRecord record;
        record.sequence = _selectAll.ColumnInt(0);
        const auto kind = _selectAll.ColumnInt(1);
        if (kind < 0 || kind > static_cast<int>(OutboxKind::SetOnceUserProperty)) continue;
        record.kind = static_cast<OutboxKind>(kind);
        record.name = _selectAll.ColumnText(2);
        DecodePayload(_selectAll.ColumnText(3), record);
        records.push_back(std::move(record));
    }
    _selectAll.Reset();
    return records;
}

std::optional<std::string> AnalyticsOutbox::SetOnceValue(std::string_view name) const {
    _selectOnce.Bind(1, name);
    std::optional<std::string> value;
    if (_selectOnce.Step() == SQLITE_ROW) value = _selectOnce.ColumnText(0);
    _selectOnce.Reset();
    return value;
}

std::int64_t AnalyticsOutbox::LastSequence() const {
    std::int64_t last = 0;
    if (_lastSequence.Step() == SQLITE_ROW) last = _lastSequence.ColumnInt(0);
    _lastSequence.Reset();
    return last;
}

}  // namespace lf
