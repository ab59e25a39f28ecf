/*
 * Runs one arena battle, from the robot entering the trigger to either side's defeat. Entry tells
 * the game, then a routine places the robot, waits, and sets both sides on each other. The robot's
 * death is heard only from that moment, the monster's removal for as long as this component is
 * enabled.
 */
#include "game/world/Fight.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/core/Game.h"
#include "game/player/Player.h"
#include "game/world/Monster.h"

namespace lf {

LF_REGISTER_COMPONENT(Fight);

void Fight::Fields(FieldVisitor& f) {
    f("_monster", _monster);
    f("_game", _game);
    f("_targetPlayerPosition", _targetPlayerPosition);
    f("_delayTime", _delayTime, Min{0});
    f("_isFlyMonster", _isFlyMonster);
}

std::string Fight::MissingReference() const {
    if (!_monster) return "field \"_monster\": not set, the robot walks through the arena";
    if (!_game) return "field \"_game\": not set, the robot walks through the arena";
    if (!_targetPlayerPosition)
        return "field \"_targetPlayerPosition\": not set, the robot walks through the arena";
    return {};
}

void Fight::OnEnable() {
    if (_monster) _monster->Disabled.Subscribe(this, &Fight::OnMonsterDisabled);
}

void Fight::OnDisable() {
    if (_monster) _monster->Disabled.Unsubscribe(this, &Fight::OnMonsterDisabled);
}

void Fight::OnTriggerEnter(Collider& other) {
    Player* player = other.GetGameObject().GetComponent<Player>();
    if (!player || !_monster || !_game || !_targetPlayerPosition) return;
    // OnMonsterDisabled acts only once this is set; a monster lost earlier is caught by the IsDied
    // check after the delay.
    _player = player;
    _game->Fight(_isFlyMonster);
    StartRoutine(StartFight(player, _delayTime));
}

Routine Fight::StartFight(Ref<Player> player, float delayTime) {
    player->PrepearedForFight(*_targetPlayerPosition, *_monster);
    co_await WaitSeconds(delayTime);
    // Both are tested again because either may have gone during the wait.
    if (!player || !_monster) co_return;
    // Shot down while it hid or during the delay: there is nobody to fight,
    // and a fight begun now would hold the robot in the arena for good.
    if (_monster->IsDied()) {
        // If the monster was disabled during the delay, OnMonsterDisabled has already sent the
        // robot on, and _won stops a second win.
        if (!_won) WalkOn();
        co_return;
    }
    _monster->Fight(*player);
    player->Fight(*_monster);
    player->Died.Subscribe(this, &Fight::OnPlayerDied);
}

void Fight::OnPlayerDied(IDamageable& damageable) {
    if (_monster) _monster->Win();
    damageable.Died.Unsubscribe(this, &Fight::OnPlayerDied);
}

void Fight::OnMonsterDisabled() {
    if (_player) WalkOn();
}

void Fight::WalkOn() {
    // A dead robot neither walks on nor wins, even if the monster goes down too.
    if (_player->IsDied()) return;
    _won = true;
    _player->StartMove();
    if (_game) _game->WinInBattle();
}

}  // namespace lf
