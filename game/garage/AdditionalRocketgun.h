#pragma once

#include "game/garage/PlayerAdditionalWeapon.h"

namespace lf {

// An add-on weapon that needs nothing beyond the base.
class AdditionalRocketgun final : public PlayerAdditionalWeapon {};

}  // namespace lf
