#pragma once

#include "engine/math/Vector3.h"

namespace lf {

class ITarget;

// A weapon that fires at a target.
class IShooteable {
public:
    virtual ~IShooteable() = default;

    // Fire once.
    virtual void Shoot() = 0;
    // The current target (may be null) and the shooter itself.
    virtual void SetTarget(ITarget* damageable, ITarget* thisITarget) = 0;
    // Turn the weapon toward the world point.
    virtual void TurnToTarget(const Vector3& target) = 0;
};

}  // namespace lf
