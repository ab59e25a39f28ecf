#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/AnalyticsOutbox.h"
#include "engine/services/HttpPoster.h"
#include "engine/services/RetryPolicy.h"
#include "engine/services/UploadClock.h"

namespace lf {

// Sends the outbox on, oldest records first, in batches, on a thread of its own
// with its own connection to the outbox file: the frame only ever commits records.
// A batch leaves the outbox once the endpoint took it (or refused it for good).
class AnalyticsUploader {
public:
    // Records per request: about 50 KB of JSON, one round trip per 500 records.
    static constexpr std::size_t DEFAULT_BATCH = 500;

    // Opens its own connection to the outbox at outboxPath and starts sending.
    // nullptr, after one log line, when the file cannot be opened.
    static std::unique_ptr<AnalyticsUploader> Start(const std::string& outboxPath,
                                                    const std::string& endpoint,
                                                    std::string_view apiKey, Log& log,
                                                    std::unique_ptr<UploadClock> clock = nullptr,
                                                    std::size_t batchSize = DEFAULT_BATCH);

    AnalyticsUploader(std::unique_ptr<AnalyticsOutbox> outbox, std::unique_ptr<HttpPoster> poster,
                      std::unique_ptr<UploadClock> clock, std::size_t batchSize);
    // Stops without waiting for a request in flight; its records go next launch.
    ~AnalyticsUploader();
    AnalyticsUploader(const AnalyticsUploader&) = delete;
    AnalyticsUploader& operator=(const AnalyticsUploader&) = delete;

    // New records were committed: look again.
    void Notify();
    // Log lines from the worker since the last call (the worker does not touch the log).
    std::vector<std::string> TakeLines();
    // Records the endpoint took, and those it refused for good.
    std::int64_t SentCount() const { return _sent; }
    std::int64_t DroppedCount() const { return _dropped; }
    // True once the worker found the outbox empty and waits for more.
    bool IsIdle() const { return _idle; }

private:
    void Run();
    // Sends one batch and acts on the answer; false when stopping.
    bool SendOldest(const std::vector<OutboxRecord>& batch);
    void WaitForNews();
    void Say(std::string line);

    std::unique_ptr<AnalyticsOutbox> _outbox;
    std::unique_ptr<HttpPoster> _poster;
    std::unique_ptr<UploadClock> _clock;
    std::size_t _batchSize;
    RetryPolicy _retry;
    std::mt19937 _jitter{std::random_device{}()};

    std::mutex _mutex;
    std::condition_variable _wake;
    bool _news = true;
    bool _stopping = false;
    std::vector<std::string> _lines;
    bool _failureSaid = false;
    bool _removeFailureSaid = false;

    std::atomic<std::int64_t> _sent{0};
    std::atomic<std::int64_t> _dropped{0};
    std::atomic<bool> _idle{false};
    // Last: started once everything above is ready.
    std::thread _worker;
};

}  // namespace lf
