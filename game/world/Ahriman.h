#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/world/Monster.h"

namespace lf {

class Machinegun;
class MonsterCollider;

// The flying monster: flies to its fight point and shoots the robot with a
// machine gun. Nothing in the game calls its entry points; the scene does.
class Ahriman final : public Monster {
public:
    void Fields(FieldVisitor& f) override;
    std::string MissingReference() const override;
    static void Operations(OperationList<Ahriman>& ops);

    // The body's aim point, so the robot's guns aim at the flying body.
    Vector3 Position() const override;

    // Its own event, apart from the monster's of the same name.
    Event<> AttackStarted;

    // Both start the flight to the fight point.
    void PrepearedForFight();
    void Move();
    // Keeps the robot, shows the model and starts shooting after the delay.
    void Fight(Player& player);

private:
    Routine Move(float duration);
    Routine StartShooting(float duration);
    void SetWeaponsTarget();

    Ref<Machinegun> _machinegun;
    Ref<MonsterCollider> _monsterCollider;
    float _moveToTargetPointTime = 0;
    Ref<Transform> _targetFightPoint;
    float _delayBeforeShooting = 0;
    Ref<Player> _player;
};

}  // namespace lf
