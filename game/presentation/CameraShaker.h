#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/TypeRegistry.h"

namespace lf {

struct CameraNoise;
class DownMover;
class Player;
class PlayerWeaponsHolder;
class VirtualCamera;
class Weapon;

// Shakes one virtual camera through its noise gain, fading it linearly to 0:
// softly at each shot of the robot's guns, strongly on landings, heavy hits
// and rocket launches. A rocket's shake is not cut short by gun shots.
class CameraShaker : public Behaviour {
public:
    void Fields(FieldVisitor& f) override;
    std::string MissingReference() const override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void ShakeCamera(float intensity, float time);

    bool IsRocket() const { return _isRocket; }
    float ShakeTimer() const { return _shakeTimer; }

private:
    void InitGuns();
    void OnShooted();
    void OnLanded();
    void OnDamageTook();
    void OnRocketLauncherShooted();
    void ShakeHightIntencity();
    Routine WaitRocketLauncherShaking(float time);
    CameraNoise* Noise() const;

    Ref<Player> _player;
    Ref<VirtualCamera> _virtualCamera;
    Ref<DownMover> _downMover;
    Ref<PlayerWeaponsHolder> _playerWeapons;
    // Any weapon raising Shooted will do; the robot's launcher goes here.
    Ref<Weapon> _rocketLauncher;
    float _highIntensity = 0;
    float _longTime = 0;
    float _lowIntensity = 0;
    float _shortTime = 0;
    std::vector<Ref<Weapon>> _weapons;
    float _shakeTimer = 0;
    float _shakeTimerTotal = 0;
    float _startingIntensity = 0;
    bool _isRocket = false;
};

}  // namespace lf
