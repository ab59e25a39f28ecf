#pragma once

#include <condition_variable>
#include <mutex>

#include "engine/services/UploadClock.h"

namespace lf {

// The real clock: a monotonic one, and waits a stop can cut short.
class SteadyUploadClock final : public UploadClock {
public:
    TimePoint Now() const override { return std::chrono::steady_clock::now(); }
    void WaitUntil(TimePoint deadline) override;
    void Interrupt() override;

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    bool _interrupted = false;
};

}  // namespace lf
