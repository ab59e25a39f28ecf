#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflection/TypeRegistry.h"

namespace lf {

class Leg;
class Player;
class StopDetector;

// The fitted legs' movement numbers for the movers, the robot's visible
// model that they turn, and whether an enemy or an obstacle is near.
class MoverOptions : public Behaviour {
public:
    void Fields(FieldVisitor& f) override;
    std::string MissingReference() const override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    Leg* CurrentLeg() const;
    // The legs' numbers; the caller makes sure legs are fitted.
    float MoveSpeed() const;
    float StopDistance() const;
    float AttackDistance() const;
    float BorderOffset() const;
    float RotationSpeed() const;
    float LookSpeed() const;
    Quaternion ModelRotation() const;
    bool IsNearEnemy() const { return _isNearEnemy; }
    bool IsNearObstacle() const { return _isNearObstacle; }

    void RotateModel(Quaternion lookAtTarget);

private:
    void OnLegChanged(Leg& leg);

    Ref<Transform> _model;
    Ref<StopDetector> _stopDetector;
    Ref<Player> _player;
    Ref<Leg> _currentLeg;
    bool _isNearEnemy = false;
    bool _isNearObstacle = false;
};

}  // namespace lf
