/*
 * Evaluates a curve by finding the two keys around a time and mixing their values and tangents
 * with cubic Hermite weights. The binary search needs keys in time order. The constructor and
 * AddKey keep that order, while Fields hands out the list unsorted and leaves it to Check to
 * report a wrong order.
 */
#include "engine/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace lf {

namespace {
bool EarlierKey(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }
}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
    std::stable_sort(_keys.begin(), _keys.end(), EarlierKey);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Two keys at the same time get slope 0 instead of a division by zero.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

std::size_t AnimationCurve::AddKey(Keyframe key) {
    // A key goes after existing ones of equal time. Between other keys such a pair makes a jump:
    // the earlier one ends the left segment and the later one starts the right.
    auto at = std::upper_bound(_keys.begin(), _keys.end(), key, EarlierKey);
    at = _keys.insert(at, key);
    return static_cast<std::size_t>(at - _keys.begin());
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0.0f;
    if (!(time > _keys.front().time)) return _keys.front().value;  // NaN lands here too
    if (time >= _keys.back().time) return _keys.back().value;
    // First key strictly after `time`; the segment starts one before it.
    const auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    const float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
    // An infinite tangent is a step: hold the left value.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    // Tangents are slopes per unit of time, so they are scaled by the span below. With flat keys
    // (0, 0) and (2, 10), time 0.5 gives s = 0.25, h01 = 0.15625 and a result of 1.5625.
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

std::string AnimationCurve::Check() const {
    if (_keys.empty()) return "field \"keys\": a curve needs at least one key";
    for (std::size_t i = 0; i < _keys.size(); ++i) {
        const Keyframe& k = _keys[i];
        const std::string entry = "field \"keys[" + std::to_string(i) + "]\": ";
        // Tangents are not checked, because an infinite one is a valid step.
        if (!std::isfinite(k.time) || !std::isfinite(k.value))
            return entry + "time and value must be finite";
        if (i > 0 && k.time < _keys[i - 1].time)
            return entry + "keys must be in time order (" + std::to_string(k.time) +
                   " comes after " + std::to_string(_keys[i - 1].time) + ")";
    }
    return {};
}

}  // namespace lf
