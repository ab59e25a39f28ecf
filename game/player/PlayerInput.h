#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/TypeRegistry.h"

namespace lf {

class AimShooting;
class Attacker;
class Monster;
class Player;
class PlayerWeaponsHolder;
struct Touch;

// Turns the mouse or a finger into a steering factor of -1, 0 or +1, into
// blows during the boss fight and into crosshair drags in an aiming level.
class PlayerInput : public Behaviour {
public:
    static constexpr float _minMouseMove = 3;

    void Fields(FieldVisitor& f) override;
    std::string MissingReference() const override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    float MoveFactorX() const { return _moveFactorX; }
    float Sensitivity() const { return _sensitivity; }

private:
    void MousePath();
    void TouchPath();
    // A drag step: crosshair movement and steering from pointer position q;
    // returns the drag from where it began, shortened to length 1.
    Vector3 Drag(Vector3 q);
    void FinishDrag(Vector3 q);
    void Release();
    void Shoot(Vector3 direction);
    // Moves against the direction held, or from rest, count from 3 pixels.
    void ApplyMoveFactorX();
    void OnFought(Monster& monster);
    bool IsAiming() const;

    Ref<Attacker> _attacker;
    Ref<PlayerWeaponsHolder> _playerWeaponsHolder;
    Ref<AimShooting> _aimShooting;
    float _sensitivity = 0;
    bool _isMobileInput = false;
    Vector3 _mousePosition;
    Vector3 _mousePositionAim;
    Vector3 _aimPosition;
    Vector3 _startPosition;
    float _moveFactorX = 0;
    float _previousMoveFactorX = 0;
    bool _isFight = false;
    Ref<Player> _player;
};

}  // namespace lf
