#include "game/player/PlayerWin.h"

namespace lf {

LF_REGISTER_COMPONENT(PlayerWin);

}  // namespace lf
