#pragma once

#include "game/garage/PlayerAdditionalWeapon.h"

namespace lf {

// An add-on weapon that needs nothing beyond the base.
class MiniDrone final : public PlayerAdditionalWeapon {};

}  // namespace lf
