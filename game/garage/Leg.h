#pragma once

#include "game/garage/MovementOptions.h"
#include "game/garage/PlayerLimb.h"

namespace lf {

// A pair of legs: besides the robot's speed figure they carry the numbers
// the movers walk, steer and close in with.
class Leg final : public PlayerLimb {
public:
    void Fields(FieldVisitor& f) override;

    const MovementOptions& Options() const { return _options; }
    float MoveSpeed() const { return _options.MoveSpeed(); }
    float RotationSpeed() const { return _options.RotationSpeed(); }
    float BorderOffset() const { return _options.BorderOffset(); }
    float StopDistance() const { return _options.StopDistance(); }
    float AttackDistance() const { return _options.AttackDistance(); }
    float LookSpeed() const { return _options.LookSpeed(); }

private:
    MovementOptions _options;
};

}  // namespace lf
