#pragma once

#include "game/world/Enemy.h"

namespace lf {

// A ground vehicle (a tank). Rockets hurt it differently, and target
// choices prefer it to soldiers.
class Vehicle : public Enemy {};

}  // namespace lf
