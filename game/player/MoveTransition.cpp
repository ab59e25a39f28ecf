/*
 * Listens to two sources, a landing of the down mover and the robot's Moved event, and answers
 * both with the same call to Transit. The robot is found on this object, the down mover comes from
 * an authored field.
 */
#include "game/player/MoveTransition.h"

#include "engine/core/GameObject.h"
#include "game/player/DownMover.h"
#include "game/player/Player.h"

namespace lf {

LF_REGISTER_COMPONENT(MoveTransition);

void MoveTransition::Fields(FieldVisitor& f) {
    Transition::Fields(f);
    f("_downMover", _downMover);
}

std::string MoveTransition::MissingReference() const {
    if (!_downMover) return "field \"_downMover\": not set, a landing is not seen";
    return Transition::MissingReference();
}

void MoveTransition::Awake() {
    Transition::Awake();
    _player = GetComponent<Player>();
}

void MoveTransition::Subscribe() {
    // Either source may be absent; the other then still triggers the transition.
    if (_downMover) _downMover->Landed.Subscribe(this, &MoveTransition::OnMoved);
    if (_player) _player->Moved.Subscribe(this, &MoveTransition::OnMoved);
}

void MoveTransition::Unsubscribe() {
    if (_downMover) _downMover->Landed.Unsubscribe(this, &MoveTransition::OnMoved);
    if (_player) _player->Moved.Unsubscribe(this, &MoveTransition::OnMoved);
}

void MoveTransition::OnMoved() { Transit(); }

}  // namespace lf
