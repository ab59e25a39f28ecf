/*
 * Holds the target and flags that derived guns read: a position sets both flags, a target object
 * sets neither.
 */
#include "game/weapons/Weapon.h"

#include "engine/core/NotImplemented.h"

namespace lf {

LF_REGISTER_COMPONENT(Weapon);

// Pure virtual in the class, yet derived destructors call it, so it needs a body.
Weapon::~Weapon() = default;

void Weapon::Shoot() { throw NotImplemented("Weapon.Shoot"); }

void Weapon::SetTarget(ITarget* target, ITarget*) { _target = target; }

void Weapon::TurnToTarget(const Vector3&) { throw NotImplemented("Weapon.TurnToTarget"); }

void Weapon::SetTarget(Vector3 targetPosition) {
    _targetPosition = targetPosition;
    _isShooting = true;
    _isAiming = true;
}

void Weapon::StartShooting() { _isShooting = true; }

void Weapon::StopShooting() {
    _isShooting = false;
    LostTarget.Raise();
}

}  // namespace lf
