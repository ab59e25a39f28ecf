#include "game/world/Soldier.h"

namespace lf {

LF_REGISTER_COMPONENT(Soldier);

}  // namespace lf
