/*
 * Damages what it touches while armed. Update runs the inherited clock, which sets _canAttack, and
 * a successful hit clears it until the next tick.
 */
#include "game/weapons/EnemyAttackCollider.h"

#include "engine/physics/Collision.h"
#include "engine/scene/Instantiate.h"
#include "game/player/IDamageable.h"

namespace lf {

LF_REGISTER_COMPONENT(EnemyAttackCollider);

void EnemyAttackCollider::Fields(FieldVisitor& f) {
    DamageCollider::Fields(f);
    f("_hitEffect", _hitEffect);
}

void EnemyAttackCollider::Update() {
    // Re-arms on its own clock, not counted from the last hit.
    ArmingTick(_shootingTimer, _canAttack, _cooldownTime);
}

void EnemyAttackCollider::OnCollisionEnter(const Collision& collision) {
    if (!_canAttack || collision.contacts.empty()) return;
    IDamageable* damageable = DamageableOf(collision);
    // Touching something that cannot be damaged returns here, before _canAttack is cleared, so it
    // does not use up the hit.
    if (!damageable) return;
    const ContactPoint& contact = collision.contacts.front();
    Instantiate(_hitEffect, contact.point, Quaternion::FromToRotation(Vector3::Up(), contact.normal));
    DoDamage(*damageable);
    _canAttack = false;
}

}  // namespace lf
