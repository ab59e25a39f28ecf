#pragma once

#include <string>
#include <vector>

#include "engine/animation/Keyframe.h"

namespace lf {

// A function of time given by keys joined by cubic Hermite segments; constant
// before the first key and after the last. Usable as an authored field:
//   "_moveAnimation": {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]}
class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are sorted by time.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Flat tangents at both ends: slow start, slow end.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

    // 0 for a curve without keys.
    float Evaluate(float time) const;

    const std::vector<Keyframe>& Keys() const { return _keys; }
    std::size_t Length() const { return _keys.size(); }
    // Inserts in time order; returns the key's index.
    std::size_t AddKey(Keyframe key);

    void Fields(FieldVisitor& f) { f("keys", _keys); }
    // Empty when usable: at least one key, times in order, all finite.
    std::string Check() const;

private:
    std::vector<Keyframe> _keys;
};

}  // namespace lf
