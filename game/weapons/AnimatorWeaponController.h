#pragma once

namespace lf {

// The animation parameter a weapon's animator shows firing with.
class AnimatorWeaponController {
public:
    static constexpr const char* IsShoot = "IsShoot";
};

}  // namespace lf
