#pragma once

#include "engine/math/Vector3.h"

namespace lf {

class Collider;

// The nearest thing a ray or a box cast ran into.
struct RaycastHit {
    Vector3 point;
    // The hit surface's outward normal, facing the caster.
    Vector3 normal;
    float distance = 0;
    // Valid until the collider leaves the world; keep a Ref to hold on to it.
    Collider* collider = nullptr;
};

}  // namespace lf
