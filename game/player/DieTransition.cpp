/*
 * Turns the Died event of the Player on the same object into a Transit call. Awake has to find the
 * player before Subscribe runs, because without one there is nothing to listen to.
 */
#include "game/player/DieTransition.h"

#include "engine/core/GameObject.h"
#include "game/player/Player.h"

namespace lf {

LF_REGISTER_COMPONENT(DieTransition);

void DieTransition::Awake() {
    Transition::Awake();
    _player = GetComponent<Player>();
}

void DieTransition::Subscribe() {
    if (_player) _player->Died.Subscribe(this, &DieTransition::OnDied);
}

void DieTransition::Unsubscribe() {
    if (_player) _player->Died.Unsubscribe(this, &DieTransition::OnDied);
}

void DieTransition::OnDied(IDamageable&) { Transit(); }

}  // namespace lf
