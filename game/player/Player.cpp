/*
 * Turns calls into events and keeps a little state alongside: hit points, speed and attack force.
 * Where state changes, it is stored before the matching event goes out, so subscribers read the
 * new value; DamageTook is the exception. StartLevel and Fight belong together: the first records
 * the health that the second restores, so the level has to start before the fight.
 */
#include "game/player/Player.h"

#include "engine/core/Transform.h"
#include "engine/reflection/FieldVisitor.h"

namespace lf {

LF_REGISTER_COMPONENT(Player);

void Player::Fields(FieldVisitor& f) {
    f("_deadAfterFellTime", _deadAfterFellTime);
    f("_isAiming", _isAiming);
}

void Player::Operations(OperationList<Player>& ops) {
    ops("StartLevel", &Player::StartLevel);
    ops("StartMove", &Player::StartMove);
    ops("Stand", &Player::Stand);
    ops("Fall", &Player::Fall);
    ops("TakeDamage", &Player::TakeDamage);
    ops("Die", &Player::Die);
    ops("AddMoney", &Player::AddMoney);
    ops("LoadSpeed", &Player::LoadSpeed);
    ops("AddAttackForce", &Player::AddAttackForce);
    ops("RemoveAttackForce", &Player::RemoveAttackForce);
    ops("Win", &Player::Win);
    ops("StopAnimation", &Player::StopAnimation);
    ops("StartAnimation", &Player::StartAnimation);
}

Vector3 Player::Position() const { return GetTransform().Position() + Vector3{0, AIM_HEIGHT, 0}; }

void Player::StartLevel() {
    _health.RecordHealth();
    Moved.Raise();
    LevelStarted.Raise();
}

void Player::StartMove() { Moved.Raise(); }

void Player::Stand() { Standed.Raise(); }

void Player::Fall() {
    Fell.Raise();
    StartRoutine(DeadAfterFell(_deadAfterFellTime));
}

Routine Player::DeadAfterFell(float time) {
    co_await WaitSeconds(time);
    // The value is read after the wait, so hits taken meanwhile count: 100 health reduced to 40
    // makes this a hit of 40, which leaves 0 and leads to Die.
    TakeDamage(_health.Value());
}

void Player::TakeDamage(int damage) {
    // The size of the incoming hit decides, not the health it removes, and the event goes out
    // while the record still holds the old value.
    if (damage >= _damageToShakeCamera) DamageTook.Raise();
    _health.TakeDamage(damage);
    if (_health.Value() <= 0) Die();
}

void Player::Die() { Died.Raise(*this); }

void Player::AddMoney(int money) { MoneyAdded.Raise(money); }

void Player::LoadSpeed(int speed) {
    _speed = speed;
    SpeedChanged.Raise(_speed);
}

void Player::AddAttackForce(int attackForce) {
    _attackForce += attackForce;
    AttackForceChanged.Raise(_attackForce);
}

void Player::RemoveAttackForce(int attackForce) {
    // Stops at 0: a force of 5 less 8 becomes 0.
    _attackForce = _attackForce < attackForce ? 0 : _attackForce - attackForce;
    AttackForceChanged.Raise(_attackForce);
}

void Player::ChangeLeg(Leg& leg) { LegChanged.Raise(leg); }

void Player::PrepearedForFight(Transform& targetPoint, Monster& monster) {
    Prepeared.Raise(targetPoint, monster, _isAiming);
}

void Player::Fight(Monster& monster) {
    _health.RestoreHealth();
    Fought.Raise(monster);
}

void Player::Win() { Won.Raise(); }

void Player::StopAnimation() { AnimatorStopped.Raise(); }

void Player::StartAnimation() { AnimatorStarted.Raise(); }

}  // namespace lf
