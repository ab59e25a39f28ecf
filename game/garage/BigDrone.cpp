#include "game/garage/BigDrone.h"

namespace lf {

LF_REGISTER_COMPONENT(BigDrone);

}  // namespace lf
