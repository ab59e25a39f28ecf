/*
 * Runs a flying monster through routines: one glides it to its fight point, another waits and then
 * gives its machine gun the player as target. Fight has to come before SetWeaponsTarget, since it
 * stores the player that StartShooting reads after its delay.
 */
#include "game/world/Ahriman.h"

#include "game/player/Player.h"
#include "game/weapons/Machinegun.h"
#include "game/world/MonsterCollider.h"

namespace lf {

LF_REGISTER_COMPONENT(Ahriman);

void Ahriman::Fields(FieldVisitor& f) {
    Monster::Fields(f);
    f("_machinegun", _machinegun);
    f("_monsterCollider", _monsterCollider);
    f("_moveToTargetPointTime", _moveToTargetPointTime, Min{0});
    f("_targetFightPoint", _targetFightPoint);
    f("_delayBeforeShooting", _delayBeforeShooting, Min{0});
}

std::string Ahriman::MissingReference() const {
    if (!_machinegun) return "field \"_machinegun\": not set, the monster does not shoot";
    if (!_monsterCollider) return "field \"_monsterCollider\": not set, the guns aim at its feet";
    if (!_targetFightPoint) return "field \"_targetFightPoint\": not set, the monster does not fly";
    return Monster::MissingReference();
}

void Ahriman::Operations(OperationList<Ahriman>& ops) {
    ops("PrepearedForFight", &Ahriman::PrepearedForFight);
    // The cast picks the overload without arguments from the two named Move.
    ops("Move", static_cast<void (Ahriman::*)()>(&Ahriman::Move));
}

Vector3 Ahriman::Position() const {
    return _monsterCollider ? _monsterCollider->Position() : Monster::Position();
}

void Ahriman::PrepearedForFight() { StartRoutine(Move(_moveToTargetPointTime)); }

void Ahriman::Move() { StartRoutine(Move(_moveToTargetPointTime)); }

Routine Ahriman::Move(float duration) { return Glide(_targetFightPoint, duration, nullptr); }

void Ahriman::Fight(Player& player) {
    _player = player;
    EnableModel();
    StartRoutine(StartShooting(_delayBeforeShooting));
    // Raised right after the routine is started, not when its delay ends.
    AttackStarted.Raise();
}

Routine Ahriman::StartShooting(float duration) {
    co_await WaitSeconds(duration);
    // Gun and player are read after the wait, so what they hold by then counts; the monster passes
    // itself as the owner.
    if (_machinegun) _machinegun->SetTarget(_player.Get(), this);
}

void Ahriman::SetWeaponsTarget() { StartRoutine(StartShooting(_delayBeforeShooting)); }

}  // namespace lf
