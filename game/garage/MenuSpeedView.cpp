/*
 * Binds the shared read-out to the speed row of MenuStatView's table.
 */
#include "game/garage/MenuSpeedView.h"

#include "engine/reflection/TypeRegistry.h"

namespace lf {

LF_REGISTER_COMPONENT(MenuSpeedView);

MenuSpeedView::MenuSpeedView() : MenuStatView(Stat::SPEED) {}

}  // namespace lf
