#include "engine/ui/CountUp.h"

#include <cmath>
#include <cstdint>

namespace lf {

void CountUp::Snap(int value) {
    _from = _target = _shown = value;
    _elapsed = 0;
}

void CountUp::SetTarget(int value) {
    if (value == _target) return;
    if (!(_duration > 0)) {
        Snap(value);
        return;
    }
    _from = _shown;
    _target = value;
    _elapsed = 0;
}

bool CountUp::Step(float dt) {
    if (!IsCounting()) return false;
    if (dt > 0) _elapsed += dt;
    const double t = std::fmin(static_cast<double>(_elapsed) / _duration, 1.0);
    // Fast at first, easing into the value: the last digits settle visibly.
    const double eased = 1.0 - (1.0 - t) * (1.0 - t) * (1.0 - t);
    // In 64 bits: the gap between two ints may not fit in one.
    const std::int64_t gap = static_cast<std::int64_t>(_target) - _from;
    const int next = t >= 1.0
                         ? _target
                         : static_cast<int>(_from + std::llround(static_cast<double>(gap) * eased));
    if (next == _shown) return false;
    _shown = next;
    return true;
}

}  // namespace lf
