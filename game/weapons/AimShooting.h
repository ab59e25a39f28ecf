#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"
#include "engine/reflection/TypeRegistry.h"

namespace lf {

class Aim;
class Camera;
class DownMover;
class Player;
class PlayerWeaponsHolder;

// Aimed shooting: once the robot of an aiming level has landed, each drag
// step moves the crosshair and gives every automatic weapon the world point
// under it.
class AimShooting : public Behaviour {
public:
    void Fields(FieldVisitor& f) override;
    std::string Check() const override;
    std::string MissingReference() const override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    lf::Player* Player() const;
    bool CanShoot() const { return _canShoot; }

    // x and y of both are used: the drag from where it began (length up to
    // 1) and the pointer's movement since the last frame, in pixels.
    void Shoot(Vector3 direction, Vector3 position);

    // After every aiming step, whether or not the ray hit.
    Event<> Shooted;

private:
    void OnLanded();

    Ref<Camera> _camera;
    Ref<Aim> _aim;
    LayerMask _layerMask;
    Ref<lf::Player> _player;
    Ref<DownMover> _downMover;
    Ref<PlayerWeaponsHolder> _playerWeaponsHolder;
    bool _canShoot = false;
};

}  // namespace lf
