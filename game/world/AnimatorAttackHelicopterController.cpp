/*
 * Registers a component without behaviour that carries one parameter name.
 */
#include "game/world/AnimatorAttackHelicopterController.h"

#include "engine/reflection/TypeRegistry.h"

namespace lf {

LF_REGISTER_COMPONENT(AnimatorAttackHelicopterController);

}  // namespace lf
