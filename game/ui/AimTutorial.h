#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/TypeRegistry.h"

namespace lf {

class AimShooting;
class Button;
class DownMover;
class Game;
class IDamageable;
class Player;
class PlayerMover;
class PlayerWeaponsHolder;

// The aim lesson: when the robot of an aiming level lands after its drop it
// is held with its guns silent and the rocket button put away, until the
// player's first drag aims the crosshair.
class AimTutorial : public Behaviour {
public:
    void Fields(FieldVisitor& f) override;
    std::string MissingReference() const override;

    void OnEnable() override;
    void OnDisable() override;

    bool IsActive() const { return _isActive; }

private:
    void OnLanded();
    void OnShooted();
    void OnDied(IDamageable&);

    Ref<Game> _game;
    Ref<Player> _player;
    Ref<PlayerMover> _playerMover;
    Ref<DownMover> _downMover;
    Ref<PlayerWeaponsHolder> _playerWeaponsHolder;
    Ref<Button> _rocketLauncherButton;
    Ref<AimShooting> _aimShooting;

    // From the landing to the first aiming step.
    bool _isActive = false;
};

}  // namespace lf
