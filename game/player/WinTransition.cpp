/*
 * Turns the player's Won event into a raised transition flag.
 */
#include "game/player/WinTransition.h"

#include "engine/core/GameObject.h"
#include "game/player/Player.h"

namespace lf {

LF_REGISTER_COMPONENT(WinTransition);

void WinTransition::Awake() {
    // The base Awake switches the transition off; without it a win could raise the flag before the
    // state is entered.
    Transition::Awake();
    _player = GetComponent<Player>();
}

void WinTransition::Subscribe() {
    if (_player) _player->Won.Subscribe(this, &WinTransition::OnWon);
}

void WinTransition::Unsubscribe() {
    if (_player) _player->Won.Unsubscribe(this, &WinTransition::OnWon);
}

void WinTransition::OnWon() { Transit(); }

}  // namespace lf
