#include "game/world/Vehicle.h"

namespace lf {

LF_REGISTER_COMPONENT(Vehicle);

}  // namespace lf
