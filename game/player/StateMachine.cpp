/*
 * Drives the robot's states: the player's level start enters the first one, and from then on each
 * Update asks the current state for a successor and, if there is one, swaps the two.
 */
#include "game/player/StateMachine.h"

#include "engine/core/GameObject.h"
#include "game/player/Player.h"
#include "game/player/State.h"

namespace lf {

LF_REGISTER_COMPONENT(StateMachine);

void StateMachine::Fields(FieldVisitor& f) { f("_firstState", _firstState); }

std::string StateMachine::MissingReference() const {
    if (!_firstState) return "field \"_firstState\": not set, the robot has no behaviour";
    if (!GetComponent<Player>()) return "no Player on this object, the level start is not seen";
    return {};
}

State* StateMachine::Current() const { return _currentState.Get(); }

void StateMachine::Awake() { _player = GetComponent<Player>(); }

void StateMachine::OnEnable() {
    if (_player) _player->LevelStarted.Subscribe(this, &StateMachine::OnLevelStarted);
}

void StateMachine::OnDisable() {
    if (_player) _player->LevelStarted.Unsubscribe(this, &StateMachine::OnLevelStarted);
}

void StateMachine::OnLevelStarted() {
    // The previous state, if any, is left as it is.
    _currentState = _firstState;
    if (_currentState) _currentState->Enter();
}

void StateMachine::Update() {
    if (!_currentState) return;
    State* next = _currentState->GetNextState();
    if (!next) return;
    // Exit must come first: when a state leads back to itself, Enter would return early on the
    // enabled state and Exit would then switch it off.
    _currentState->Exit();
    _currentState = next;
    next->Enter();
}

}  // namespace lf
