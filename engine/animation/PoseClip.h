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
//     {"path": "Model/Leg_*/LeftLeg", "rotationX": {"keys": [{"time": 0, "value": 25}, ...]}}]}
// A path names child objects from the animator's object down; a step that
// ends in "*" takes every child whose name begins so, so one entry serves
// all five tiers of a limb.
// Curve time is the fraction of the state's pass (0 to 1), so a clip fits
// any state length. Offsets are metres on top of the authored local
// position; rotations are Euler degrees after the authored local rotation.
// A channel without keys stays at rest; a pivot no clip turns keeps
// whatever rotation others give it (a launcher that aims, say), and one no
// clip offsets keeps its position.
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
        bool MovesOffset() const {
            return offsetX.Length() + offsetY.Length() + offsetZ.Length() > 0;
        }
        bool MovesRotation() const {
            return rotationX.Length() + rotationY.Length() + rotationZ.Length() > 0;
        }
        Vector3 Rotation(float t) const {
            return {rotationX.Evaluate(t), rotationY.Evaluate(t), rotationZ.Evaluate(t)};
        }
    };

    void Fields(FieldVisitor& f) override;
    // A looping clip repeats each state length even in a state that plays
    // once, so a one-shot state's events fire once while its pose goes on.
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    // One line naming the bad pivot and field, or empty.
    std::string Check() const override;

    const std::vector<Pivot>& Pivots() const { return _pivots; }
    void AddPivot(Pivot pivot) { _pivots.push_back(std::move(pivot)); }

private:
    bool _loop = false;
    std::vector<Pivot> _pivots;
};

}  // namespace lf
