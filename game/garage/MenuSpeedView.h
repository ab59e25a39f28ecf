#pragma once

#include "game/garage/MenuStatView.h"

namespace lf {

// Shows the robot's speed.
class MenuSpeedView final : public MenuStatView {
public:
    MenuSpeedView();
};

}  // namespace lf
