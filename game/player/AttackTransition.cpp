/*
 * Polls MoverOptions in every Update and calls Transit while an enemy or obstacle is near; an
 * object without MoverOptions never raises it.
 */
#include "game/player/AttackTransition.h"

#include "engine/core/GameObject.h"
#include "game/player/MoverOptions.h"

namespace lf {

LF_REGISTER_COMPONENT(AttackTransition);

void AttackTransition::Awake() {
    Transition::Awake();
    _moverOptions = GetComponent<MoverOptions>();
}

void AttackTransition::Update() {
    if (_moverOptions && (_moverOptions->IsNearEnemy() || _moverOptions->IsNearObstacle())) Transit();
}

}  // namespace lf
