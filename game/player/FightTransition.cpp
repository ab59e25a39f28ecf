/*
 * Reacts to the player's Prepeared event by raising the transition and giving the fight position
 * and monster to the FighterMover. The player is looked up in Awake, while the mover comes from a
 * field.
 */
#include "game/player/FightTransition.h"

#include "engine/core/GameObject.h"
#include "game/player/FighterMover.h"
#include "game/player/Player.h"

namespace lf {

LF_REGISTER_COMPONENT(FightTransition);

void FightTransition::Fields(FieldVisitor& f) {
    Transition::Fields(f);
    f("_fighterMover", _fighterMover);
}

std::string FightTransition::MissingReference() const {
    if (!_fighterMover) return "field \"_fighterMover\": not set, the robot does not walk to its place";
    return Transition::MissingReference();
}

void FightTransition::Awake() {
    Transition::Awake();
    _player = GetComponent<Player>();
}

void FightTransition::Subscribe() {
    if (_player) _player->Prepeared.Subscribe(this, &FightTransition::OnPrepeared);
}

void FightTransition::Unsubscribe() {
    if (_player) _player->Prepeared.Unsubscribe(this, &FightTransition::OnPrepeared);
}

void FightTransition::OnPrepeared(Transform& targetPoint, Monster& monster, bool) {
    Transit();
    // Init starts the walk itself, so it does not depend on the state change. Without a mover the
    // transition is still raised, but no walk begins.
    if (_fighterMover) _fighterMover->Init(targetPoint, monster);
}

}  // namespace lf
