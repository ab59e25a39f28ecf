#include "game/weapons/DamageCollider.h"

#include <limits>

#include "game/player/IDamageable.h"

namespace lf {

LF_REGISTER_COMPONENT(DamageCollider);

void DamageCollider::Fields(FieldVisitor& f) {
    f("_damage", _damage, Range{0, std::numeric_limits<int>::max()});
}

void DamageCollider::DoDamage(IDamageable& damageable) { damageable.TakeDamage(_damage); }

void DamageCollider::DoDamage(IDamageable& damageable, int damage) { damageable.TakeDamage(damage); }

}  // namespace lf
