#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/reflection/AssetRef.h"
#include "engine/reflection/TypeRegistry.h"

namespace lf {

class AdditionalWeapon;
class KeyValueStore;
class PlayerAdditionalWeapon;
class RobotBuilder;
class Wallet;
class WeaponView;

// The shop of one add-on weapon, with a single item: offers the weapon once
// a carrying limb is worn, sells it, and gives a bought weapon to the robot
// on the first frame of every scene.
class WeaponShop : public Behaviour {
public:
    void Fields(FieldVisitor& f) override;
    std::string MissingReference() const override;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    // Raised after a purchase.
    Event<> Buied;

private:
    void OnMoneyChanged(int money);
    void OnViewEnabled();
    void OnWeaponButtonClick(WeaponView& view);
    void UpdateFlicker();
    void Render();
    void TakeWeapon();
    KeyValueStore& Store() const;

    Ref<RobotBuilder> _robotBuilder;
    Ref<PlayerAdditionalWeapon> _additionalWeapon;
    AssetRef<AdditionalWeapon> _weapon;
    Ref<Wallet> _wallet;
    Ref<WeaponView> _weaponView;
};

}  // namespace lf
