#pragma once

#include "game/garage/ChooseLimbButton.h"

namespace lf {

// The leg shop is always open to the player: nothing locks it.
class LegButton final : public ChooseLimbButton {
public:
    LegButton();
};

}  // namespace lf
