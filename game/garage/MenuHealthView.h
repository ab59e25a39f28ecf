#pragma once

#include "game/garage/MenuStatView.h"

namespace lf {

// Shows the robot's health, following every change of its record, damage included.
class MenuHealthView final : public MenuStatView {
public:
    MenuHealthView();
};

}  // namespace lf
