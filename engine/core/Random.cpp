#include "engine/core/Random.h"

#include <cmath>
#include <utility>

namespace lf {

float Random::Range(float min, float max) {
    if (max < min) std::swap(min, max);
    // 24 bits of the draw over 2^24 - 1 so both ends can come up.
    constexpr std::uint32_t BITS = (1u << 24) - 1;
    const float t = static_cast<float>(_generator() & BITS) / static_cast<float>(BITS);
    // lerp lands exactly on max at t = 1; min + (max - min) * t can miss it by a rounding.
    return std::lerp(min, max, t);
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    std::uniform_int_distribution<int> d(min, max - 1);
    return d(_generator);
}

}  // namespace lf
