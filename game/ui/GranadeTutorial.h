#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/TypeRegistry.h"

namespace lf {

class GameObject;
class IDamageable;
class LaunchGrenadeGun;
class Player;
class PlayerMover;
class PlayerWeaponsHolder;
class TapGrenadeTutorialTarget;

// The grenade lesson: while the tutorial grenade waits near the robot for
// its tap, the run is held at half speed, the circle points at the grenade
// and the rocket button is put away; the tap lets everything go again.
class GranadeTutorial : public Behaviour {
public:
    void Fields(FieldVisitor& f) override;
    std::string MissingReference() const override;

    void OnEnable() override;
    void OnDisable() override;

    bool IsActive() const { return _isActive; }

private:
    void OnTutorialShowed();
    void OnTutorialEnded();
    void OnDied(IDamageable&);

    Ref<PlayerMover> _playerMover;
    Ref<PlayerWeaponsHolder> _playerWeaponsHolder;
    Ref<LaunchGrenadeGun> _launchGrenadeGun;
    Ref<Player> _player;
    Ref<TapGrenadeTutorialTarget> _tapGrenadeTutorialTarget;
    Ref<GameObject> _rocketgunButton;

    // From the halt to the tap: a death then must not leave time slowed.
    bool _isActive = false;
};

}  // namespace lf
