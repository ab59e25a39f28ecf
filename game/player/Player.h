#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/reflection/TypeRegistry.h"
#include "game/player/Health.h"
#include "game/player/IDamageable.h"
#include "game/player/ITarget.h"

namespace lf {

class Leg;
class Monster;
class Transform;

// The robot's hub: its health, its garage statistics and the events through
// which the rest of the game learns what the robot does. It decides almost
// nothing itself; callers' operations turn into events.
class Player : public Behaviour, public ITarget, public IDamageable {
public:
    // Enemies aim this far above the robot's origin.
    static constexpr float AIM_HEIGHT = 1.0f;

    void Fields(FieldVisitor& f) override;
    static void Operations(OperationList<Player>& ops);

    // Read-outs.
    Vector3 Position() const override;
    lf::Health& Health() override { return _health; }
    const lf::Health& Health() const { return _health; }
    int AttackForce() const { return _attackForce; }
    int Speed() const { return _speed; }
    bool IsDied() const override { return _health.Value() <= 0; }
    bool IsAiming() const { return _isAiming; }

    // Events, each raised only when it has subscribers. Died comes from
    // IDamageable and sits fifth in the list: LevelStarted, DamageTook, Fell,
    // Moved, Died, MoneyAdded, ...
    Event<> LevelStarted;
    Event<> DamageTook;
    Event<> Fell;
    Event<> Moved;
    Event<int> MoneyAdded;
    Event<int> SpeedChanged;
    Event<int> AttackForceChanged;
    Event<> Standed;
    Event<> Won;
    Event<Leg&> LegChanged;
    Event<Monster&> Fought;
    // The fight position, the opponent and the authored aiming flag.
    Event<Transform&, Monster&, bool> Prepeared;
    Event<> AnimatorStopped;
    Event<> AnimatorStarted;

    // Records the assembled health, then raises Moved and LevelStarted.
    void StartLevel();
    void StartMove();
    void Stand();
    // Raises Fell and starts DeadAfterFell with _deadAfterFellTime.
    void Fall();
    // DamageTook for a hit of 30 or more, then the record, then Die at 0.
    void TakeDamage(int damage) override;
    // Raises Died, every time; the health value is left as it is.
    void Die() override;
    void AddMoney(int money);
    void LoadSpeed(int speed);
    void AddAttackForce(int attackForce);
    void RemoveAttackForce(int attackForce);
    void ChangeLeg(Leg& leg);
    void PrepearedForFight(Transform& targetPoint, Monster& monster);
    // Restores the health recorded at level start (no HealthChanged), then Fought.
    void Fight(Monster& monster);
    void Win();
    void StopAnimation();
    void StartAnimation();

private:
    Routine DeadAfterFell(float time);

    static constexpr int _damageToShakeCamera = 30;

    float _deadAfterFellTime = 0;
    bool _isAiming = false;
    lf::Health _health;
    int _speed = 0;
    int _attackForce = 0;
};

}  // namespace lf
