/*
 * Spawns the effect under its own transform each time the shop on the same object raises Buied.
 */
#include "game/garage/BuyWeaponEffect.h"

#include "engine/core/GameObject.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/scene/Instantiate.h"
#include "game/garage/WeaponShop.h"

namespace lf {

LF_REGISTER_COMPONENT(BuyWeaponEffect);

void BuyWeaponEffect::Fields(FieldVisitor& f) { f("_buyEffect", _buyEffect); }

// Must be found before OnEnable, which subscribes through it; without a shop nothing is subscribed
// and no effect appears.
void BuyWeaponEffect::Awake() { _weaponShop = GetComponent<WeaponShop>(); }

void BuyWeaponEffect::OnEnable() {
    if (_weaponShop) _weaponShop->Buied.Subscribe(this, &BuyWeaponEffect::OnBuied);
}

void BuyWeaponEffect::OnDisable() {
    if (_weaponShop) _weaponShop->Buied.Unsubscribe(this, &BuyWeaponEffect::OnBuied);
}

void BuyWeaponEffect::OnBuied() {
    if (_buyEffect) Instantiate(_buyEffect, &GetTransform());
}

}  // namespace lf
