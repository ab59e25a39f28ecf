/*
 * Binds the shared read-out to the attack force row of MenuStatView's table.
 */
#include "game/garage/MenuAttackView.h"

#include "engine/reflection/TypeRegistry.h"

namespace lf {

LF_REGISTER_COMPONENT(MenuAttackView);

MenuAttackView::MenuAttackView() : MenuStatView(Stat::ATTACK_FORCE) {}

}  // namespace lf
