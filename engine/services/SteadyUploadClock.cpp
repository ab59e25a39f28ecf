/*
 * Waits on a condition variable that Interrupt's lasting flag can end early.
 */
#include "engine/services/SteadyUploadClock.h"

namespace lf {

void SteadyUploadClock::WaitUntil(TimePoint deadline) {
    std::unique_lock lock(_mutex);
    _changed.wait_until(lock, deadline, [&] { return _interrupted; });
}

void SteadyUploadClock::Interrupt() {
    {
        std::lock_guard lock(_mutex);
        // Set under the mutex, so a waiter about to sleep cannot miss it.
        _interrupted = true;
    }
    _changed.notify_all();
}

}  // namespace lf
