/*
 * Passes the player's Fell event on as a Transit call. The player comes from the _player field and
 * not from a lookup on the same object, so it must be set in the data; MissingReference reports an
 * unset one ahead of the base class's own check.
 */
#include "game/player/DownMoverTransition.h"

#include "game/player/Player.h"

namespace lf {

LF_REGISTER_COMPONENT(DownMoverTransition);

void DownMoverTransition::Fields(FieldVisitor& f) {
    Transition::Fields(f);
    f("_player", _player);
}

std::string DownMoverTransition::MissingReference() const {
    if (!_player) return "field \"_player\": not set, a fall is not seen";
    return Transition::MissingReference();
}

void DownMoverTransition::Subscribe() {
    if (_player) _player->Fell.Subscribe(this, &DownMoverTransition::OnFell);
}

void DownMoverTransition::Unsubscribe() {
    if (_player) _player->Fell.Unsubscribe(this, &DownMoverTransition::OnFell);
}

void DownMoverTransition::OnFell() { Transit(); }

}  // namespace lf
