/*
 * Binds the shared read-out to the health row of MenuStatView's table.
 */
#include "game/garage/MenuHealthView.h"

#include "engine/reflection/TypeRegistry.h"

namespace lf {

LF_REGISTER_COMPONENT(MenuHealthView);

MenuHealthView::MenuHealthView() : MenuStatView(Stat::HEALTH) {}

}  // namespace lf
