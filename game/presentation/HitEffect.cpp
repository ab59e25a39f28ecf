/*
 * Spawns the effect template at the position and rotation carried by each Damaged event of the
 * PlayerAttackCollider on the same object, listening only while enabled.
 */
#include "game/presentation/HitEffect.h"

#include "engine/core/GameObject.h"
#include "engine/reflection/FieldVisitor.h"
#include "engine/scene/Instantiate.h"
#include "game/presentation/EffectTemplate.h"
#include "game/weapons/PlayerAttackCollider.h"

namespace lf {

LF_REGISTER_COMPONENT(HitEffect);

void HitEffect::Fields(FieldVisitor& f) { f("_hitEffect", _hitEffect); }

std::string HitEffect::Check() const { return CheckEffectTemplate("_hitEffect", _hitEffect); }

// OnEnable needs the collider to subscribe, so it is looked up here first; with none on the object
// no effect is spawned.
void HitEffect::Awake() { _playerCollider = GetComponent<PlayerAttackCollider>(); }

void HitEffect::OnEnable() {
    if (_playerCollider) _playerCollider->Damaged.Subscribe(this, &HitEffect::OnDamaged);
}

void HitEffect::OnDisable() {
    if (_playerCollider) _playerCollider->Damaged.Unsubscribe(this, &HitEffect::OnDamaged);
}

void HitEffect::OnDamaged(Vector3 position, Quaternion rotation) {
    Instantiate(_hitEffect, position, rotation);
}

}  // namespace lf
