/*
 * Registers the grenade lesson's circle; its placing is inherited from WorldPointer.
 */
#include "game/ui/TapGrenadeTutorialTarget.h"

namespace lf {

LF_REGISTER_COMPONENT(TapGrenadeTutorialTarget);

}  // namespace lf
