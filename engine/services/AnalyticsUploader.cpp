/*
 * Empties the outbox from a worker thread in a loop: Run reads a batch, SendOldest posts it, and
 * the retry policy's answer either deletes the batch or makes the worker wait and read again. One
 * batch is in flight at a time, so a failing batch holds back the records behind it. Callers on
 * other threads meet the worker through state under _mutex and a few atomics; log lines queue
 * there until TakeLines collects them.
 */
#include "engine/services/AnalyticsUploader.h"

#include "engine/services/SteadyUploadClock.h"
#include "engine/services/UploadBatch.h"

namespace lf {

std::unique_ptr<AnalyticsUploader> AnalyticsUploader::Start(
    const std::string& outboxPath, const std::string& endpoint, std::string_view apiKey, Log& log,
    std::unique_ptr<UploadClock> clock, std::size_t batchSize) {
    auto outbox = AnalyticsOutbox::OpenFile(outboxPath, log);
    // A memory stand-in would hold nothing of the file's records.
    if (!outbox || !outbox->IsPersistent()) {
        log.Write("analytics: the outbox file cannot be opened for sending; nothing is sent");
        return nullptr;
    }
    if (!clock) clock = std::make_unique<SteadyUploadClock>();
    return std::make_unique<AnalyticsUploader>(std::move(outbox),
                                               std::make_unique<HttpPoster>(endpoint, apiKey),
                                               std::move(clock), batchSize);
}

// A batch size of 0 would make each read come back empty and leave the worker asleep beside a full
// outbox, so it becomes DEFAULT_BATCH.
AnalyticsUploader::AnalyticsUploader(std::unique_ptr<AnalyticsOutbox> outbox,
                                     std::unique_ptr<HttpPoster> poster,
                                     std::unique_ptr<UploadClock> clock, std::size_t batchSize)
    : _outbox(std::move(outbox)),
      _poster(std::move(poster)),
      _clock(std::move(clock)),
      _batchSize(batchSize > 0 ? batchSize : DEFAULT_BATCH),
      _worker([this] { Run(); }) {}

// The worker can be blocked on the condition variable, in the clock or in a request, and each
// needs its own wake-up before join can return. _stopping is set first, so whichever call returns,
// the worker finds it set.
AnalyticsUploader::~AnalyticsUploader() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    _clock->Interrupt();
    _poster->Abort();
    _worker.join();
}

// The flag stays set until the worker clears it, so a call made during a request is not lost;
// several calls merge into one new look.
void AnalyticsUploader::Notify() {
    {
        std::lock_guard lock(_mutex);
        _news = true;
    }
    _wake.notify_all();
}

std::vector<std::string> AnalyticsUploader::TakeLines() {
    std::lock_guard lock(_mutex);
    return std::exchange(_lines, {});
}

void AnalyticsUploader::Say(std::string line) {
    std::lock_guard lock(_mutex);
    _lines.push_back(std::move(line));
}

void AnalyticsUploader::WaitForNews() {
    std::unique_lock lock(_mutex);
    // News may have come between Run's empty read and this lock; then the wait returns at once and
    // the worker does not report itself idle.
    _idle = !_news;
    _wake.wait(lock, [&] { return _news || _stopping; });
    _news = false;
    _idle = false;
}

void AnalyticsUploader::Run() {
    for (;;) {
        {
            std::lock_guard lock(_mutex);
            if (_stopping) return;
            // Cleared before reading, so records committed meanwhile are looked for again.
            _news = false;
        }
        const auto batch = _outbox->ReadOldest(static_cast<std::int64_t>(_batchSize));
        if (batch.empty()) {
            WaitForNews();
            continue;
        }
        // After a retry the next pass reads from the oldest record again, so newer records can
        // join a batch that was short.
        if (!SendOldest(batch)) return;
    }
}

bool AnalyticsUploader::SendOldest(const std::vector<OutboxRecord>& batch) {
    const HttpResponse response = _poster->Post(UploadBatch(_outbox->Id(), batch));
    {
        // Stopped mid-request: whether the endpoint got it is unknown, so it stays.
        std::lock_guard lock(_mutex);
        if (_stopping) return false;
    }
    const double jitter = std::uniform_real_distribution<double>(0.0, 1.0)(_jitter);
    const auto decision = _retry.After(response, _clock->Now(), jitter);
    const auto count = static_cast<std::int64_t>(batch.size());
    switch (decision.action) {
        case RetryPolicy::Action::Remove:
        case RetryPolicy::Action::Drop:
            // Re-arms the failure message, giving one line per outage rather than one per attempt.
            // Removal goes by sequence number: a batch ending at 540 deletes up to 540, and
            // records appended during the request have higher numbers and stay.
            _failureSaid = false;
            // If this fails the batch goes again; the endpoint knows its ids.
            if (!_outbox->RemoveThrough(batch.back().sequence) && !_removeFailureSaid) {
                _removeFailureSaid = true;
                Say("analytics: could not remove sent records from the outbox (" +
                    _outbox->LastError() + "); they may be sent again");
            }
            if (decision.action == RetryPolicy::Action::Remove) {
                _sent += count;
            } else {
                _dropped += count;
                Say("analytics: the endpoint refused a batch of " + std::to_string(count) +
                    " records (HTTP " + std::to_string(response.status) + "); dropped it");
            }
            break;
        case RetryPolicy::Action::Retry:
            if (!_failureSaid) {
                _failureSaid = true;
                // Status 0 means there is no HTTP status to show, so the poster's error text is
                // used.
                Say("analytics: sending failed (" +
                    (response.status != 0 ? "HTTP " + std::to_string(response.status)
                                          : response.error) +
                    "); retrying with back-off, records stay in the outbox");
            }
            _clock->WaitUntil(decision.notBefore);
            break;
    }
    return true;
}

}  // namespace lf
