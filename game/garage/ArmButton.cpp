/*
 * Fixes the button's kind as ARM; the base does the rest.
 */
#include "game/garage/ArmButton.h"

namespace lf {

LF_REGISTER_COMPONENT(ArmButton);

ArmButton::ArmButton() : ChooseLimbButton(LimbType::ARM) {}

}  // namespace lf
