/*
 * Listens to the damageable found in Awake for as long as the component is enabled and spawns the
 * death effect at _point when it dies.
 */
#include "game/presentation/DieEffect.h"

#include "engine/core/GameObject.h"
#include "engine/reflection/FieldVisitor.h"
#include "engine/scene/Instantiate.h"
#include "game/player/IDamageable.h"
#include "game/presentation/EffectTemplate.h"

namespace lf {

LF_REGISTER_COMPONENT(DieEffect);

void DieEffect::Fields(FieldVisitor& f) {
    f("_dieEffect", _dieEffect);
    f("_point", _point);
}

std::string DieEffect::Check() const { return CheckEffectTemplate("_dieEffect", _dieEffect); }

std::string DieEffect::MissingReference() const {
    return _point ? "" : "field \"_point\": not set, the death shows no effect";
}

void DieEffect::Awake() { _damageable = GetComponent<IDamageable>(); }

void DieEffect::OnEnable() {
    // An object without a damageable subscribes to nothing and shows no effect.
    if (_damageable) _damageable->Died.Subscribe(this, &DieEffect::OnDied);
}

void DieEffect::OnDisable() {
    if (_damageable) _damageable->Died.Unsubscribe(this, &DieEffect::OnDied);
}

void DieEffect::OnDied(IDamageable&) {
    const Template* effect = _dieEffect.Get();
    if (!effect || !_point) return;
    // The copy takes the rotation authored on the template's root; _point gives the position only,
    // and its own rotation is ignored.
    Instantiate(_dieEffect, _point->Position(), effect->root->GetTransform().Rotation());
}

}  // namespace lf
