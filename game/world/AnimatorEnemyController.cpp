/*
 * Registers an empty component that carries two animation parameter names.
 */
#include "game/world/AnimatorEnemyController.h"

#include "engine/reflection/TypeRegistry.h"

namespace lf {

LF_REGISTER_COMPONENT(AnimatorEnemyController);

}  // namespace lf
