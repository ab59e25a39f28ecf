#pragma once

#include "game/player/IMover.h"
#include "game/world/Vehicle.h"

namespace lf {

// A vehicle that flies: without a live target it sweeps from side to side
// around where it started; with one it holds a fixed distance ahead of the
// robot, sweeping across the robot's line and facing its aim point.
class AttackHelicopter final : public Vehicle, public IMover {
public:
    void Fields(FieldVisitor& f) override;
    void Start() override;
    // Replaces the ground units' turning step.
    void Update() override;

    // Flies toward the point ahead of the target, facing it.
    void Move() override;
    // Turns toward the point, pitch included.
    void LookAtTarget(const Vector3& target) override;

    Vector3 TargetPosition() const { return _targetPosition; }

private:
    void MoveInSpace();
    float GetSidewayX(float leftX, float rightX) const;
    void FlyTo(Vector3 point);

    float _distanceToPlayer = 0;
    float _speed = 0;
    float _sidewaySpeed = 0;
    float _moveOffsetX = 0;
    float _startPosition = 0;
    Vector3 _targetPosition;
};

}  // namespace lf
