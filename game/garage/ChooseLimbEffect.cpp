/*
 * Spawns one effect at each filled anchor when the shop on the same object raises LimbSelected.
 * The shop raises it only for a limb other than the current one, so clicking the worn limb again
 * spawns nothing.
 */
#include "game/garage/ChooseLimbEffect.h"

#include "engine/core/GameObject.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/scene/Instantiate.h"
#include "game/garage/LimbShop.h"

namespace lf {

LF_REGISTER_COMPONENT(СhooseLimbEffect);

void СhooseLimbEffect::Fields(FieldVisitor& f) {
    f("_chooseEffect", _chooseEffect);
    f("_spawnPoints", _spawnPoints);
}

// OnEnable subscribes through this reference, so it has to be set first.
void СhooseLimbEffect::Awake() { _limbShop = GetComponent<LimbShop>(); }

void СhooseLimbEffect::OnEnable() {
    if (_limbShop) _limbShop->LimbSelected.Subscribe(this, &СhooseLimbEffect::OnLimbSelected);
}

void СhooseLimbEffect::OnDisable() {
    if (_limbShop) _limbShop->LimbSelected.Unsubscribe(this, &СhooseLimbEffect::OnLimbSelected);
}

void СhooseLimbEffect::OnLimbSelected() {
    for (const auto& point : _spawnPoints)
        if (point) Instantiate(_chooseEffect, point.Get());
}

}  // namespace lf
