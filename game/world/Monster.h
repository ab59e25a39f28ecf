#pragma once

#include "engine/core/Behaviour.h"
#include "game/player/IAward.h"
#include "game/player/IDamageable.h"
#include "game/player/ITarget.h"

namespace lf {

// The boss of a level, by its roles: target detection lists it alone once
// the fight begins and pays its award when it has left. Its state, events
// and the two variants come with the fight.
class Monster : public Behaviour, public IDamageable, public ITarget, public IAward {};

}  // namespace lf
