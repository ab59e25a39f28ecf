#pragma once

#include "engine/core/Ref.h"
#include "game/garage/PlayerAdditionalWeapon.h"

namespace lf {

class Animator;
class Machinegun;

// The minigun add-on: its barrels spin ("IsShoot") while its gun fires. It
// runs the base's visibility check as well, so a minigun with no worn
// carrying limb hides its model like every other add-on weapon.
class Minigun final : public PlayerAdditionalWeapon {
public:
    void Fields(FieldVisitor& f) override;

    void Awake() override;
    void OnDisable() override;

private:
    void OnShooted();
    void OnLostTarget();

    Ref<Animator> _animator;
    Ref<Machinegun> _machinegun;
};

}  // namespace lf
