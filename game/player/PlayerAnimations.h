#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/TypeRegistry.h"

namespace lf {

class Animator;
class Attacker;
class Player;
class RobotBuilder;
class Weapon;

// Drives the robot's animator from the robot's, the attacker's and the
// rocket launcher's events: walking, standing, blows, rocket shots, victory,
// a fall and the tutorials' freeze.
class PlayerAnimations final : public Behaviour {
public:
    void Fields(FieldVisitor& f) override;
    static void Operations(OperationList<PlayerAnimations>& ops);
    std::string MissingReference() const override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Called by name from the ends of the blow clips: back to normal speed.
    void EndAttack();

private:
    void OnMoved();
    void OnWon();
    void OnStanded();
    void OnAnimatorStopped();
    void OnAnimatorStarted();
    void OnFell();
    void OnAttacked(float speed);
    void OnShooted();

    Ref<Player> _player;
    Ref<Attacker> _attacker;
    // Any weapon with a Shooted event; the robot's rocket launcher.
    Ref<Weapon> _rocketLauncher;
    Ref<RobotBuilder> _robotBuilder;
    Ref<Animator> _animator;
    int _randomAttack = 0;
};

}  // namespace lf
