/*
 * Passes two separate cues on to the flying monster: the game's fight event makes it prepare, the
 * player's fight event makes it attack that player. Both are subscribed while this component is
 * enabled, and either is ignored when the monster is not set.
 */
#include "game/world/FlyMonsterFight.h"

#include "game/core/Game.h"
#include "game/player/Player.h"
#include "game/world/Ahriman.h"

namespace lf {

LF_REGISTER_COMPONENT(FlyMonsterFight);

void FlyMonsterFight::Fields(FieldVisitor& f) {
    f("_ahriman", _ahriman);
    f("_game", _game);
    f("_player", _player);
}

std::string FlyMonsterFight::MissingReference() const {
    if (!_ahriman) return "field \"_ahriman\": not set, no monster takes off";
    if (!_game) return "field \"_game\": not set, the monster neither flies nor shoots";
    if (!_player) return "field \"_player\": not set, the monster neither flies nor shoots";
    return {};
}

void FlyMonsterFight::OnEnable() {
    if (_game) _game->Fought.Subscribe(this, &FlyMonsterFight::OnFightAnnounced);
    if (_player) _player->Fought.Subscribe(this, &FlyMonsterFight::OnPlayerFought);
}

void FlyMonsterFight::OnDisable() {
    if (_game) _game->Fought.Unsubscribe(this, &FlyMonsterFight::OnFightAnnounced);
    if (_player) _player->Fought.Unsubscribe(this, &FlyMonsterFight::OnPlayerFought);
}

// The flag is not read: this monster prepares for any announced fight.
void FlyMonsterFight::OnFightAnnounced(bool) {
    if (_ahriman) _ahriman->PrepearedForFight();
}

// The monster named by the event is ignored too; the one that attacks is _ahriman, and its target
// is the _player field.
void FlyMonsterFight::OnPlayerFought(Monster&) {
    if (_ahriman && _player) _ahriman->Fight(*_player);
}

}  // namespace lf
