/*
 * Registers the component; its behaviour comes from PlayerAdditionalWeapon.
 */
#include "game/garage/AdditionalRocketgun.h"

namespace lf {

LF_REGISTER_COMPONENT(AdditionalRocketgun);

}  // namespace lf
