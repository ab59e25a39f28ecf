#pragma once

#include "engine/math/Mathf.h"

namespace lf {

// A health bar's step: the fraction `factor` of the gap to the target, all
// of it once the factor reaches 1. Near the end a float step rounds to no
// move at all; the bar lands on the value then instead of stalling short.
inline float GlideToward(float value, float target, float factor) {
    const float t = Mathf::Clamp01(factor);
    const float next = value + (target - value) * t;
    return t >= 1 || next == value ? target : next;
}

}  // namespace lf
