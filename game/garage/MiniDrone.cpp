#include "game/garage/MiniDrone.h"

namespace lf {

LF_REGISTER_COMPONENT(MiniDrone);

}  // namespace lf
