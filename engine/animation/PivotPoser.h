#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/animation/PoseClip.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace lf {

class AnimatorController;

// The child objects an animator's clips move, found once by path together
// with their authored pose, and posed each frame from the current state's
// clip, blended from the previous state's while a transition blends. A
// pivot no clip of the current (or previous) state moves goes back to its
// authored pose, so nothing drifts from one clip to the next.
class PivotPoser {
public:
    // Called once per clip pivot path that finds no object.
    using MissingPivot = std::function<void(const PoseClip& clip, const std::string& path)>;

    // Finds the pivots of every state's clip below `root` and keeps their
    // authored local pose as rest.
    void Bind(const Transform& root, const AnimatorController& controller,
              const MissingPivot& missing);
    // Puts every posed pivot back at rest and forgets them all.
    void Release();
    std::size_t PivotCount() const { return _pivots.size(); }

    // Poses `state` at pass fraction `t`; with `previous` >= 0, blended from
    // it at its fraction `previousT` by `weight` (0: all previous, 1: all state).
    void Apply(int state, float t, int previous, float previousT, float weight);

private:
    struct Pivot {
        Ref<Transform> transform;
        Vector3 restPosition;
        Quaternion restRotation;
        // This frame's samples of the previous (a) and current (b) clip.
        Vector3 offsetA, offsetB;
        Quaternion rotationA, rotationB;
        bool hasA = false, hasB = false;
        bool posed = false;
        // What some clip moves; the rest is left to other components.
        bool ownsPosition = false, ownsRotation = false;
    };
    struct Binding {
        std::uint32_t pivot;
        const PoseClip::Pivot* curves;
    };

    std::uint32_t PivotOf(Transform& transform);
    void ToRest(Pivot& p) const;
    void Sample(int state, float t, bool current);

    std::vector<Pivot> _pivots;
    std::vector<std::vector<Binding>> _byState;
};

}  // namespace lf
