#pragma once

#include "game/garage/ChooseLimbButton.h"

namespace lf {

// Locked until the builder's unlock chain reaches its kind.
class HeadButton final : public ChooseLimbButton {
public:
    HeadButton();
};

}  // namespace lf
