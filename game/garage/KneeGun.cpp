#include "game/garage/KneeGun.h"

namespace lf {

LF_REGISTER_COMPONENT(KneeGun);

}  // namespace lf
