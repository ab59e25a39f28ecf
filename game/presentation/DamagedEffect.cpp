/*
 * Spawns an effect at the first contact point when the other object carries a DamageCollider.
 */
#include "game/presentation/DamagedEffect.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/reflection/FieldVisitor.h"
#include "engine/scene/Instantiate.h"
#include "game/presentation/EffectTemplate.h"
#include "game/weapons/DamageCollider.h"

namespace lf {

LF_REGISTER_COMPONENT(DamagedEffect);

void DamagedEffect::Fields(FieldVisitor& f) { f("_damagedEffect", _damagedEffect); }

std::string DamagedEffect::Check() const {
    return CheckEffectTemplate("_damagedEffect", _damagedEffect);
}

void DamagedEffect::OnCollisionEnter(const Collision& collision) {
    // The contact list must be non-empty before front() is read below.
    if (!collision.gameObject || collision.contacts.empty()) return;
    if (!collision.gameObject->GetComponent<DamageCollider>()) return;
    // Further contacts of the same collision add no effect, and the surface's direction does not
    // turn it.
    Instantiate(_damagedEffect, collision.contacts.front().point, Quaternion::Identity());
}

}  // namespace lf
