#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/Log.h"
#include "engine/services/AnalyticsOutbox.h"
#include "engine/services/AnalyticsUploader.h"
#include "engine/services/OutboxRecord.h"

namespace lf {

// The product-analytics client: one per engine. Everything reported goes, in
// order, to a local outbox that survives a crash. Records are committed in batches:
// at each Flush (end of frame) and whenever AUTO_FLUSH_RECORDS are waiting. With a
// good key, an endpoint and an outbox file, an uploader thread sends them on.
class AnalyticsClient final : public EngineService {
public:
    static constexpr ServiceStage STAGE = ServiceStage::AnalyticsCommit;
    // Its outbox outlives the run: whoever builds the engine provides it.
    static constexpr bool MUST_BE_PROVIDED = true;
    static constexpr std::size_t AUTO_FLUSH_RECORDS = 256;
    static constexpr std::size_t KEY_LENGTH = 32;
    // Records kept in memory while the outbox refuses writes; later ones are dropped.
    static constexpr std::size_t MAX_PENDING_RECORDS = 100000;

    // An outbox in memory.
    explicit AnalyticsClient(Log& log);
    // The outbox in an SQLite file (in memory if no file can be used, said in the log).
    AnalyticsClient(const std::string& outboxPath, Log& log);
    AnalyticsClient(std::unique_ptr<AnalyticsOutbox> outbox, Log& log);
    // Commits what is still waiting.
    ~AnalyticsClient();
    AnalyticsClient(const AnalyticsClient&) = delete;
    AnalyticsClient& operator=(const AnalyticsClient&) = delete;

    static std::unique_ptr<AnalyticsClient> InMemory(Log& log);
    static std::unique_ptr<AnalyticsClient> OpenFile(const std::string& outboxPath, Log& log);

    // The key from $LIMBFORGE_ANALYTICS_KEY, else "analytics_key" in
    // $XDG_CONFIG_HOME/limbforge/config.json (or ~/.config/limbforge/config.json).
    // Not checked here; a config file that cannot be read gives one log line.
    static std::optional<std::string> ApiKeyFromSettings(Log& log);
    // Where batches go: $LIMBFORGE_ANALYTICS_ENDPOINT, else "analytics_endpoint" in
    // the same config file.
    static std::optional<std::string> EndpointFromSettings(Log& log);
    // 32 lowercase hexadecimal characters.
    static bool IsWellFormedKey(std::string_view key);
    // $XDG_DATA_HOME/limbforge/analytics.db, else ~/.local/share/limbforge/analytics.db.
    static std::string DefaultOutboxPath();

    // When on, each record's name and properties are written to the log. Never the key.
    void SetLoggingEnabled(bool enabled) { _loggingEnabled = enabled; }
    bool IsLoggingEnabled() const { return _loggingEnabled; }

    // A missing or malformed key turns sending off (said once in the log); records
    // still go to the outbox. May be called again, e.g. by every scene.
    void Initialize(std::string_view apiKey);
    bool IsSendingEnabled() const { return _sendingEnabled; }
    // Where records are sent (see HttpPoster::Refusal for what is accepted). An empty
    // or refused URL gives one log line and nothing is sent.
    void SetEndpoint(std::string_view url);
    // Running once key, endpoint and outbox file are all there; nullptr otherwise.
    const AnalyticsUploader* Uploader() const { return _uploader.get(); }

    void LogEvent(std::string_view name);
    void LogEvent(std::string_view name, const PropertyMap& properties);
    void SetUserProperty(std::string_view name, int value);
    // Only the player's first value is kept, also across launches; later ones are ignored.
    void SetOnceUserProperty(std::string_view name, std::string_view value);
    // Commits the waiting records in one transaction.
    void Flush();
    // An engine's client commits its batch at the end of every frame.
    void OnFrameEnd() override { Flush(); }

    // Everything in the outbox, oldest first, including records not yet committed.
    std::vector<OutboxRecord> Outbox() const;
    std::size_t PendingCount() const { return _pending.size(); }
    // Records kept in the outbox at most; beyond it the oldest go (said once, counted).
    void SetOutboxCap(std::size_t cap);
    std::int64_t DroppedCount() const;
    bool IsOutboxPersistent() const { return _outbox && _outbox->IsPersistent(); }

private:
    void Record(OutboxKind kind, std::string_view name, PropertyMap properties,
                PropertyValue value);
    // Every line goes through here, so the key can be kept out of the log.
    void Say(std::string line);
    // Starts, or stops, the uploader to fit the key and the endpoint.
    void UpdateUploader();
    void SayUploaderLines();

    Log& _log;
    // Empty for an outbox in memory, which only this connection can see.
    std::string _outboxPath;
    std::unique_ptr<AnalyticsOutbox> _outbox;
    std::vector<OutboxRecord> _pending;
    // Set-once names among the pending records, not yet known to the outbox.
    std::set<std::string, std::less<>> _pendingOnce;
    std::int64_t _lastSequence = 0;
    std::string _apiKey;
    // Whatever key was given, well formed or not, to scrub from log lines.
    std::string _keyToHide;
    bool _loggingEnabled = false;
    bool _sendingEnabled = false;
    bool _keyProblemReported = false;
    bool _writeFailed = false;
    bool _dropReported = false;
    std::size_t _outboxCap = AnalyticsOutbox::DEFAULT_CAP;
    bool _capReported = false;
    std::string _endpoint;
    // SetEndpoint was given none.
    bool _endpointMissing = false;
    bool _endpointMissingReported = false;
    bool _memoryOutboxReported = false;
    std::unique_ptr<AnalyticsUploader> _uploader;
};

}  // namespace lf
