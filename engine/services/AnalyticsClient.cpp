/*
 * Records analytics events and user properties, and hands them to an uploader when sending is
 * possible. Record queues them in memory, Flush appends the queue to the outbox and then notifies
 * the uploader, which is started with the outbox's path. An uploader runs only with a well-formed
 * key, an accepted endpoint and an outbox on disk; Initialize and SetEndpoint change the first two
 * and leave the decision to UpdateUploader. Without one, recording goes on as before. Flags keep
 * repeated problems to a single log line.
 */
#include "engine/services/AnalyticsClient.h"

#include <cstdlib>

#include "engine/scene/SettingsFile.h"
#include "engine/services/HttpPoster.h"

namespace lf {

namespace {

// These names are both what Setting looks up and what the hints in Initialize and UpdateUploader
// tell the user to set, so the two stay in step.
constexpr const char* KEY_VARIABLE = "LIMBFORGE_ANALYTICS_KEY";
constexpr const char* KEY_SETTING = "analytics_key";
constexpr const char* ENDPOINT_VARIABLE = "LIMBFORGE_ANALYTICS_ENDPOINT";
constexpr const char* ENDPOINT_SETTING = "analytics_endpoint";
// Too short a "key" would scrub ordinary words from the log.
constexpr std::size_t MIN_HIDDEN_KEY = 8;

// The XDG rules ignore relative folders.
std::string XdgFolder(const char* variable, const char* homeFallback) {
    const char* folder = std::getenv(variable);
    if (folder != nullptr && folder[0] == '/') return folder;
    const char* home = std::getenv("HOME");
    // With HOME=/home/player and no usable variable, ".config" gives /home/player/.config. Without
    // a HOME either, the result is empty and the callers decide what to do.
    if (home != nullptr && home[0] != '\0') return std::string(home) + "/" + homeFallback;
    return {};
}

// The environment first, then $XDG_CONFIG_HOME/limbforge/config.json.
std::optional<std::string> Setting(const char* variable, const char* name, Log& log) {
    const char* fromEnvironment = std::getenv(variable);
    // A variable set to an empty text counts as unset, so the file is still consulted.
    if (fromEnvironment != nullptr && fromEnvironment[0] != '\0') return fromEnvironment;
    const std::string folder = XdgFolder("XDG_CONFIG_HOME", ".config");
    if (folder.empty()) return std::nullopt;
    return SettingsFile::Read(folder + "/limbforge/config.json", log, "analytics").Text(name);
}

std::string Describe(const PropertyValue& value) {
    if (const int* number = std::get_if<int>(&value)) return std::to_string(*number);
    return "\"" + std::get<std::string>(value) + "\"";
}

}  // namespace

AnalyticsClient::AnalyticsClient(Log& log) : AnalyticsClient(AnalyticsOutbox::InMemory(), log) {}

AnalyticsClient::AnalyticsClient(const std::string& outboxPath, Log& log)
    : AnalyticsClient(AnalyticsOutbox::OpenFile(outboxPath, log), log) {
    // The path is kept only for an outbox on disk; an empty _outboxPath is how UpdateUploader
    // knows that the outbox is in memory.
    if (IsOutboxPersistent()) _outboxPath = outboxPath;
}

AnalyticsClient::AnalyticsClient(std::unique_ptr<AnalyticsOutbox> outbox, Log& log)
    : _log(log), _outbox(std::move(outbox)) {
    if (_outbox) {
        // Numbering continues from the stored records, so new records do not reuse their sequence
        // numbers after a restart.
        _lastSequence = _outbox->LastSequence();
    } else {
        Say("analytics: no outbox could be made; records are kept for this run only");
    }
}

AnalyticsClient::~AnalyticsClient() {
    // Comes before the uploader is stopped, so that records still in memory are written to the
    // outbox first.
    Flush();
    // Quick even with a request in flight: its records are sent next launch.
    _uploader.reset();
    SayUploaderLines();
}

std::unique_ptr<AnalyticsClient> AnalyticsClient::InMemory(Log& log) {
    return std::make_unique<AnalyticsClient>(log);
}

std::unique_ptr<AnalyticsClient> AnalyticsClient::OpenFile(const std::string& outboxPath,
                                                           Log& log) {
    return std::make_unique<AnalyticsClient>(outboxPath, log);
}

std::optional<std::string> AnalyticsClient::ApiKeyFromSettings(Log& log) {
    return Setting(KEY_VARIABLE, KEY_SETTING, log);
}

std::optional<std::string> AnalyticsClient::EndpointFromSettings(Log& log) {
    return Setting(ENDPOINT_VARIABLE, ENDPOINT_SETTING, log);
}

bool AnalyticsClient::IsWellFormedKey(std::string_view key) {
    if (key.size() != KEY_LENGTH) return false;
    for (char c : key) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

std::string AnalyticsClient::DefaultOutboxPath() {
    const std::string folder = XdgFolder("XDG_DATA_HOME", ".local/share");
    // Without a data folder the path is relative to the working directory: limbforge/analytics.db.
    return (folder.empty() ? std::string("limbforge") : folder + "/limbforge") + "/analytics.db";
}

void AnalyticsClient::Initialize(std::string_view apiKey) {
    // Set before anything is logged and even for a malformed key, since a mistyped key may still
    // be mostly the real one.
    if (apiKey.size() >= MIN_HIDDEN_KEY) _keyToHide = apiKey;
    _sendingEnabled = IsWellFormedKey(apiKey);
    if (_sendingEnabled) {
        const bool changed = _apiKey != apiKey;
        _apiKey = apiKey;
        // A running uploader was started with the old key, and UpdateUploader leaves an existing
        // one alone, so it has to go first. The same key again keeps it running.
        if (changed) _uploader.reset();
        UpdateUploader();
        if (_loggingEnabled) Say("analytics: initialised; sending is on");
        return;
    }
    _apiKey.clear();
    UpdateUploader();
    if (_keyProblemReported) return;
    _keyProblemReported = true;
    if (apiKey.empty()) {
        Say("analytics: no API key (set " + std::string(KEY_VARIABLE) + " or \"" + KEY_SETTING +
            "\" in config.json); sending is off, records stay in the outbox");
    } else {
        Say("analytics: the API key is not " + std::to_string(KEY_LENGTH) +
            " lowercase hexadecimal characters; sending is off, records stay in the outbox");
    }
}

void AnalyticsClient::SetEndpoint(std::string_view url) {
    // An unchanged URL leaves the uploader running. An empty one goes on, so that _endpointMissing
    // is set and the missing endpoint can be reported.
    if (!url.empty() && url == _endpoint) return;
    _uploader.reset();
    _endpoint.clear();
    // Tells an endpoint that was not given from one that was refused: the refusal is logged below,
    // so UpdateUploader must not report it as missing too.
    _endpointMissing = url.empty();
    if (const auto refusal = url.empty() ? std::nullopt : HttpPoster::Refusal(url)) {
        // Not the URL itself: someone may have put a key in it.
        Say("analytics: the endpoint is not used (" + *refusal + "); records stay in the outbox");
    } else {
        _endpoint = url;
    }
    UpdateUploader();
}

// Brings the uploader in line with the key, the endpoint and the outbox: stops it, keeps it or
// starts it. Callers that change the key or the endpoint reset it beforehand.
void AnalyticsClient::UpdateUploader() {
    if (!_sendingEnabled || _endpoint.empty()) {
        _uploader.reset();
        // Only worth saying when a key is there to send with.
        if (_sendingEnabled && _endpointMissing && !_endpointMissingReported) {
            _endpointMissingReported = true;
            Say("analytics: no endpoint (set " + std::string(ENDPOINT_VARIABLE) + " or \"" +
                ENDPOINT_SETTING + "\" in config.json); records stay in the outbox");
        }
        return;
    }
    if (_uploader) return;
    if (_outboxPath.empty()) {
        if (!_memoryOutboxReported) Say("analytics: the outbox is in memory; nothing is sent");
        _memoryOutboxReported = true;
        return;
    }
    _uploader = AnalyticsUploader::Start(_outboxPath, _endpoint, _apiKey, _log);
}

void AnalyticsClient::SayUploaderLines() {
    if (!_uploader) return;
    for (auto& line : _uploader->TakeLines()) Say(std::move(line));
}

void AnalyticsClient::LogEvent(std::string_view name) { LogEvent(name, {}); }

void AnalyticsClient::LogEvent(std::string_view name, const PropertyMap& properties) {
    if (_loggingEnabled) {
        std::string line = "analytics: event " + std::string(name);
        for (const auto& [key, value] : properties) line += " " + key + "=" + Describe(value);
        Say(std::move(line));
    }
    // The record is made whether or not logging is on. An event has no value of its own, so 0
    // fills the field.
    Record(OutboxKind::Event, name, properties, 0);
}

void AnalyticsClient::SetUserProperty(std::string_view name, int value) {
    if (_loggingEnabled) {
        Say("analytics: user property " + std::string(name) + " = " + std::to_string(value));
    }
    Record(OutboxKind::UserProperty, name, {}, value);
}

void AnalyticsClient::SetOnceUserProperty(std::string_view name, std::string_view value) {
    // A name may already be taken in two places: among the records not yet flushed, or in the
    // outbox.
    const bool known = _pendingOnce.contains(name) || (_outbox && _outbox->SetOnceValue(name));
    if (_loggingEnabled) {
        Say("analytics: set once " + std::string(name) + " = " + Describe(std::string(value)) +
            (known ? " (ignored: the first value is kept)" : ""));
    }
    if (known) return;
    // Until the next successful flush the outbox cannot know this name, so it is remembered here
    // to keep a second call from replacing the first value.
    _pendingOnce.emplace(name);
    Record(OutboxKind::SetOnceUserProperty, name, {}, std::string(value));
}

void AnalyticsClient::Record(OutboxKind kind, std::string_view name, PropertyMap properties,
                             PropertyValue value) {
    // A full queue turns away the new record and keeps the older ones. It does so before a
    // sequence number is taken, so drops leave no gaps in the numbering.
    if (_pending.size() >= MAX_PENDING_RECORDS) {
        if (!_dropReported) {
            _dropReported = true;
            Say("analytics: too many records waiting for the outbox; dropping new ones");
        }
        return;
    }
    _pending.push_back(
        {++_lastSequence, kind, std::string(name), std::move(properties), std::move(value)});
    // After a failed write, retry once a frame (Flush), not on every record.
    if (_pending.size() >= AUTO_FLUSH_RECORDS && !_writeFailed) Flush();
}

// Moves the queue to the outbox. The uploader's lines are logged first, even when there is nothing
// to write.
void AnalyticsClient::Flush() {
    SayUploaderLines();
    if (_pending.empty() || !_outbox) return;
    // On failure the whole queue stays as it is for the next try, and only the first failure in a
    // row is logged.
    if (!_outbox->Append(_pending)) {
        if (!_writeFailed) {
            Say("analytics: could not write the outbox (" + _outbox->LastFailure() +
                "); records are kept in memory and retried");
        }
        _writeFailed = true;
        return;
    }
    _pending.clear();
    // The outbox now holds these names, so SetOnceUserProperty finds them there.
    _pendingOnce.clear();
    if (_uploader) _uploader->Notify();
    // A successful write rearms the reports of failed writes and dropped records, and lets Record
    // flush by itself again.
    _writeFailed = false;
    _dropReported = false;
    if (_outbox->DroppedCount() > 0 && !_capReported) {
        _capReported = true;
        Say("analytics: the outbox is full (" + std::to_string(_outboxCap) +
            " records); dropped the " + std::to_string(_outbox->DroppedCount()) +
            " oldest, and later drops are counted without a line");
    }
}

void AnalyticsClient::SetOutboxCap(std::size_t cap) {
    // Kept here as well because Flush quotes the cap in its log line.
    _outboxCap = cap;
    if (_outbox) _outbox->SetCap(cap);
}

std::int64_t AnalyticsClient::DroppedCount() const {
    return _outbox ? _outbox->DroppedCount() : 0;
}

std::vector<OutboxRecord> AnalyticsClient::Outbox() const {
    std::vector<OutboxRecord> records = _outbox ? _outbox->ReadAll() : std::vector<OutboxRecord>{};
    // Records still in memory were made after the stored ones, so they go at the end.
    records.insert(records.end(), _pending.begin(), _pending.end());
    return records;
}

void AnalyticsClient::Say(std::string line) {
    if (!_keyToHide.empty()) {
        // The search resumes where the replacement was made. The loop ends because each round
        // shortens the line: the hidden text has at least 8 characters and "[key]" has 5.
        for (auto at = line.find(_keyToHide); at != std::string::npos;
             at = line.find(_keyToHide, at)) {
            line.replace(at, _keyToHide.size(), "[key]");
        }
    }
    _log.Write(line);
}

}  // namespace lf
