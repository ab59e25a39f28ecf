#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/TemplateRef.h"

namespace lf {

class WeaponShop;

// A burst under its own object whenever the shop beside it sells its weapon.
class BuyWeaponEffect : public Behaviour {
public:
    void Fields(FieldVisitor& f) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnBuied();

    TemplateRef _buyEffect;
    Ref<WeaponShop> _weaponShop;
};

}  // namespace lf
