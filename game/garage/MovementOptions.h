#pragma once

namespace lf {

class FieldVisitor;

// The movement numbers a pair of legs gives the robot; a plain record the
// movers read through the worn leg.
class MovementOptions {
public:
    void Fields(FieldVisitor& f);

    float MoveSpeed() const { return _moveSpeed; }
    float RotationSpeed() const { return _rotationSpeed; }
    float BorderOffset() const { return _borderOffset; }
    float StopDistance() const { return _stopDistance; }
    float AttackDistance() const { return _attackDistance; }
    float LookSpeed() const { return _lookSpeed; }

private:
    float _moveSpeed = 0;
    float _rotationSpeed = 0;
    float _borderOffset = 0;
    float _stopDistance = 0;
    float _attackDistance = 0;
    float _lookSpeed = 0;
};

}  // namespace lf
