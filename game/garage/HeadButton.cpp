/*
 * Fixes the button's kind as HEAD; the base does the rest.
 */
#include "game/garage/HeadButton.h"

namespace lf {

LF_REGISTER_COMPONENT(HeadButton);

HeadButton::HeadButton() : ChooseLimbButton(LimbType::HEAD) {}

}  // namespace lf
