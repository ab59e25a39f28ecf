#pragma once

#include <string>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/DataAsset.h"

namespace lf {

// How one state of an animator moves the child objects below the animator's
// object, asset type "PoseClip", files under content/assets/clips/:
//   {"type": "PoseClip", "pivots": [
//     {"path": "Model/*/LeftLeg", "rotationX": {"keys": [{"time": 0, "value": 25}, ...]}}]}
// A path names child objects from the animator's object down; a "*" step
// takes every child there, so one entry serves all five tiers of a limb.
// Curve time is the fraction of the state's pass (0 to 1), so a clip fits
// any state length. Offsets are metres on top of the authored local
// position; rotations are Euler degrees after the authored local rotation.
// A channel without keys stays at rest.
class PoseClip final : public DataAsset {
public:
    struct Pivot {
        std::string path;
        AnimationCurve offsetX, offsetY, offsetZ;
        AnimationCurve rotationX, rotationY, rotationZ;

        void Fields(FieldVisitor& f);
        Vector3 Offset(float t) const {
            return {offsetX.Evaluate(t), offsetY.Evaluate(t), offsetZ.Evaluate(t)};
        }
        Vector3 Rotation(float t) const {
            return {rotationX.Evaluate(t), rotationY.Evaluate(t), rotationZ.Evaluate(t)};
        }
    };

    void Fields(FieldVisitor& f) override;
    // One line naming the bad pivot and field, or empty.
    std::string Check() const override;

    const std::vector<Pivot>& Pivots() const { return _pivots; }
    void AddPivot(Pivot pivot) { _pivots.push_back(std::move(pivot)); }

private:
    std::vector<Pivot> _pivots;
};

}  // namespace lf
