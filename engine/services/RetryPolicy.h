#pragma once

#include <chrono>

#include "engine/services/HttpResponse.h"
#include "engine/services/UploadClock.h"

namespace lf {

// What the uploader does with a batch after each attempt, and when it tries
// again. No clock, no network: time and jitter are handed in.
class RetryPolicy {
public:
    using Seconds = std::chrono::duration<double>;

    // The first wait after a failure; each further failure doubles it up to MAX_BACKOFF.
    static constexpr Seconds FIRST_BACKOFF{1.0};
    static constexpr Seconds MAX_BACKOFF{300.0};
    // A server asking for longer than this is asked again after this long.
    static constexpr Seconds MAX_RETRY_AFTER{3600.0};

    enum class Action {
        Remove,  // accepted: the batch leaves the outbox
        Drop,    // refused for good: the batch leaves the outbox, said in the log
        Retry,   // try the same batch again, not before `notBefore`
    };
    struct Decision {
        Action action;
        UploadClock::TimePoint notBefore;
    };

    // jitter is a number in [0, 1): the wait is between half and all of the back-off,
    // so many players coming back online do not retry in step.
    Decision After(const HttpResponse& response, UploadClock::TimePoint now, double jitter);
    // Failed attempts since the last accepted or dropped batch.
    int Failures() const { return _failures; }

private:
    int _failures = 0;
};

}  // namespace lf
