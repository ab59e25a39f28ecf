#pragma once

#include "game/player/State.h"

namespace lf {

// The winner's stance: the robot stays where it is.
class PlayerWin final : public State {};

}  // namespace lf
