#pragma once

#include "game/garage/MenuStatView.h"

namespace lf {

// Shows the robot's attack force.
class MenuAttackView final : public MenuStatView {
public:
    MenuAttackView();
};

}  // namespace lf
