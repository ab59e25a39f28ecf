/*
 * Turns each frame's real duration into clamped, scaled game time and a number of fixed steps,
 * carrying the remainder over.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace lf {

int Time::BeginFrame(float unscaledDt) {
    unscaledDt = std::clamp(unscaledDt, 0.0f, MAX_FRAME_TIME);
    ++_frameCount;
    _unscaledDeltaTime = unscaledDt;
    _deltaTime = unscaledDt * _timeScale;
    _unscaledTimeSinceStart += unscaledDt;
    _timeSinceStart += _deltaTime;
    _accumulator += _deltaTime;
    // A hair of tolerance so 0.02 + 0.02 + ... lands on whole steps.
    constexpr double TOLERANCE = 1e-7;
    int steps = 0;
    // At scale 1, a first frame of 0.05 gives two steps and carries 0.01.
    while (_accumulator + TOLERANCE >= FIXED_STEP) {
        _accumulator -= FIXED_STEP;
        ++steps;
    }
    if (_accumulator < 0) _accumulator = 0;
    return steps;
}

}  // namespace lf
