#pragma once

#include "engine/math/Vector3.h"

namespace lf {

// Something that moves itself each frame or physics step. Nobody drives a
// mover through this role; it fixes the shape all movers share.
class IMover {
public:
    virtual ~IMover() = default;

    // One step of the implementer's own movement.
    virtual void Move() = 0;
    // Turn toward the world point.
    virtual void LookAtTarget(const Vector3& target) = 0;
};

}  // namespace lf
