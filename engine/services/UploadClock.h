#pragma once

#include <chrono>

namespace lf {

// Time as the analytics uploader sees it. Tests give it one that moves only when
// waited on, so nothing they check depends on the wall clock.
class UploadClock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    virtual ~UploadClock() = default;
    virtual TimePoint Now() const = 0;
    // Returns at the deadline, or at once when Interrupt was called (ever after).
    virtual void WaitUntil(TimePoint deadline) = 0;
    // Safe from any thread.
    virtual void Interrupt() = 0;
};

}  // namespace lf
