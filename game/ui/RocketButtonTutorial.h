#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/TypeRegistry.h"

namespace lf {

class Animator;
class Button;
class Game;
class IDamageable;
class Machinegun;
class Player;
class PlayerMover;
class PlayerWeaponsHolder;
class RocketLauncher;

// The rocket lesson: when the robot walks into its trigger volume the run is
// held at half speed, the guns and the tank's gun fall silent and the hint
// points at the rocket button; the launcher's shot lets everything go again.
class RocketButtonTutorial : public Behaviour {
public:
    void Fields(FieldVisitor& f) override;
    std::string MissingReference() const override;

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider& other) override;

    bool IsActive() const { return _isActive; }

private:
    void OnShooted();
    void OnDied(IDamageable&);
    void SetTrigger(const char* name);

    Ref<Game> _game;
    Ref<PlayerMover> _playerMover;
    Ref<RocketLauncher> _rocketLauncher;
    Ref<Button> _rocketLauncherButton;
    Ref<Animator> _animator;
    Ref<PlayerWeaponsHolder> _playerWeaponsHolder;
    Ref<Machinegun> _tankGun;
    Ref<Player> _player;

    // Between the entry and the shot: a death then must not leave time slowed.
    bool _isActive = false;
};

}  // namespace lf
