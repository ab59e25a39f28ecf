#pragma once

#include <string>

#include "engine/animation/AnimationCurve.h"
#include "engine/reflection/DataAsset.h"

namespace lf {

// A curve shared as a data asset, asset type "AnimationCurve":
//   {"type": "AnimationCurve", "keys": [{"time": 0, "value": 0, "outTangent": 2}, ...]}
class AnimationCurveAsset final : public DataAsset {
public:
    AnimationCurveAsset() = default;
    explicit AnimationCurveAsset(AnimationCurve curve) : _curve(std::move(curve)) {}

    void Fields(FieldVisitor& f) override { _curve.Fields(f); }
    std::string Check() const override { return _curve.Check(); }

    const AnimationCurve& Curve() const { return _curve; }
    float Evaluate(float time) const { return _curve.Evaluate(time); }

private:
    AnimationCurve _curve;
};

}  // namespace lf
