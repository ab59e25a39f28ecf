/*
 * Fixes the kind as LEG, for which the base's Lock and Unlock throw.
 */
#include "game/garage/LegButton.h"

namespace lf {

LF_REGISTER_COMPONENT(LegButton);

LegButton::LegButton() : ChooseLimbButton(LimbType::LEG) {}

}  // namespace lf
