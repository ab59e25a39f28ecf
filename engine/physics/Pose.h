#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace lf {

class Transform;

// Where an object is in the world, as physics reads it: position, rotation
// and lossy scale.
struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::One();

    static Pose Of(const Transform& transform);
    // Bit-exact: a pose that did not change is the same floats.
    bool SameAs(const Pose& o) const {
        return position == o.position && rotation.x == o.rotation.x && rotation.y == o.rotation.y &&
               rotation.z == o.rotation.z && rotation.w == o.rotation.w && scale == o.scale;
    }
};

}  // namespace lf
