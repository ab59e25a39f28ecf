/*
 * Gives contact-damage components a damage value, a lookup of the damageable on a touched object
 * and an arming clock. Derived classes handle the contact and own the clock's state, passed in by
 * reference.
 */
#include "game/weapons/DamageCollider.h"

#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "game/player/IDamageable.h"

namespace lf {

LF_REGISTER_COMPONENT(DamageCollider);

void DamageCollider::Fields(FieldVisitor& f) {
    f("_damage", _damage, Range{0, std::numeric_limits<int>::max()});
}

void DamageCollider::DoDamage(IDamageable& damageable) { damageable.TakeDamage(_damage); }

void DamageCollider::DoDamage(IDamageable& damageable, int damage) { damageable.TakeDamage(damage); }

IDamageable* DamageCollider::DamageableOf(const Collision& collision) {
    return collision.gameObject ? collision.gameObject->GetComponent<IDamageable>() : nullptr;
}

void DamageCollider::ArmingTick(float& timer, bool& armed, float cooldown) const {
    // Tested before the frame's time is added, so arming comes one call after the timer reaches
    // the cooldown. Disarming is the caller's job.
    if (timer >= cooldown) {
        timer = 0;
        armed = true;
    }
    timer += GetEngine().GetTime().DeltaTime();
}

}  // namespace lf
