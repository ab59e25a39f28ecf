#pragma once

#include "game/garage/ChooseLimbButton.h"

namespace lf {

// Locked until the builder's unlock chain reaches its kind.
class BodyButton final : public ChooseLimbButton {
public:
    BodyButton();
};

}  // namespace lf
