#pragma once

#include "engine/math/Mathf.h"

namespace lf {

// A health bar's step: the fraction `factor` of the gap to the target, all
// of it once the factor reaches 1, so the bar lands on the value exactly.
inline float GlideToward(float value, float target, float factor) {
    const float t = Mathf::Clamp01(factor);
    return t >= 1 ? target : value + (target - value) * t;
}

}  // namespace lf
