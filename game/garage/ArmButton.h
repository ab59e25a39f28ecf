#pragma once

#include "game/garage/ChooseLimbButton.h"

namespace lf {

// Locked until the builder's unlock chain reaches its kind.
class ArmButton final : public ChooseLimbButton {
public:
    ArmButton();
};

}  // namespace lf
