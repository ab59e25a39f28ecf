#include "engine/services/RetryPolicy.h"

#include <algorithm>
#include <cmath>

namespace lf {

namespace {

bool IsTransient(int status) {
    // No answer, a server fault, "too many requests" or "request timeout": the same
    // batch may well be taken later. Anything else outside 2xx and 4xx (a redirect we
    // do not follow) is treated the same, so no record is lost to a misconfiguration.
    return status < 400 || status >= 500 || status == 408 || status == 429;
}

}  // namespace

RetryPolicy::Decision RetryPolicy::After(const HttpResponse& response, UploadClock::TimePoint now,
                                         double jitter) {
    if (response.status >= 200 && response.status < 300) {
        _failures = 0;
        return {Action::Remove, now};
    }
    if (!IsTransient(response.status)) {
        _failures = 0;
        return {Action::Drop, now};
    }
    ++_failures;
    Seconds wait{0};
    if (response.status == 429 && response.retryAfterSeconds && *response.retryAfterSeconds > 0) {
        wait = std::min(Seconds(*response.retryAfterSeconds), MAX_RETRY_AFTER);
    } else {
        // 2^(failures - 1), with the exponent kept small enough not to overflow.
        const double doubling = std::exp2(std::min(_failures - 1, 30));
        const Seconds backoff = std::min(FIRST_BACKOFF * doubling, MAX_BACKOFF);
        wait = backoff * (0.5 + 0.5 * std::clamp(jitter, 0.0, 1.0));
    }
    return {Action::Retry,
            now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(wait)};
}

}  // namespace lf
