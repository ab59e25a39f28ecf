#pragma once

#include "game/world/Enemy.h"

namespace lf {

// A foot soldier. Other parts tell units apart by class: the approach and
// the rocket launcher prefer vehicles, then soldiers.
class Soldier final : public Enemy {};

}  // namespace lf
