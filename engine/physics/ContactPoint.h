#pragma once

#include "engine/math/Vector3.h"

namespace lf {

// One point where two colliders touch, seen from the collider that receives
// it: the point lies on the other collider's surface and the normal points
// from the other collider towards this one.
struct ContactPoint {
    Vector3 point;
    Vector3 normal;
    // Negative while the two overlap.
    float separation = 0;
};

}  // namespace lf
