/*
 * Fixes the button's kind as BODY; the base does the rest.
 */
#include "game/garage/BodyButton.h"

namespace lf {

LF_REGISTER_COMPONENT(BodyButton);

BodyButton::BodyButton() : ChooseLimbButton(LimbType::BODY) {}

}  // namespace lf
