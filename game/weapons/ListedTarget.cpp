/*
 * Works out a target's roles and kind by runtime casts from one IDamageable, with the component
 * reference serving as the life check for the two raw pointers.
 */
#include "game/weapons/ListedTarget.h"

#include "engine/core/Component.h"
#include "game/player/IDamageable.h"
#include "game/player/ITarget.h"
#include "game/world/AttackHelicopter.h"
#include "game/world/Soldier.h"
#include "game/world/Vehicle.h"

namespace lf {

namespace {

// The first match wins, so the order matters: a target that is both a Soldier and an Enemy is
// listed as Soldier.
TargetKind KindOf(const ITarget& target) {
    if (dynamic_cast<const AttackHelicopter*>(&target)) return TargetKind::AttackHelicopter;
    if (dynamic_cast<const Vehicle*>(&target)) return TargetKind::Vehicle;
    if (dynamic_cast<const Soldier*>(&target)) return TargetKind::Soldier;
    if (dynamic_cast<const Enemy*>(&target)) return TargetKind::Enemy;
    return TargetKind::Other;
}

}  // namespace

// _kind is computed from _target, so _target must stay declared before it.
ListedTarget::ListedTarget(IDamageable& damageable)
    : _component(dynamic_cast<Component*>(&damageable)),
      _damageable(&damageable),
      _target(dynamic_cast<ITarget*>(&damageable)),
      _kind(_target ? KindOf(*_target) : TargetKind::Other) {}

}  // namespace lf
