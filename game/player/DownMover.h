#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/player/IMover.h"
#include "game/player/State.h"

namespace lf {

class GroundDetector;

// Falling: straight down at a fixed speed until the ground detector finds
// ground below.
class DownMover final : public State, public IMover {
public:
    void Fields(FieldVisitor& f) override;
    std::string MissingReference() const override;
    void FixedUpdate() override;

    // One falling step, then Landed if there is ground. The step comes first,
    // so the robot also moves in the step that reports the landing.
    void Move() override;
    void LookAtTarget(const Vector3& target) override;

    // In every physics step of this state that finds ground.
    Event<> Landed;

private:
    Ref<GroundDetector> _groundDetector;
    float _speed = 0;
};

}  // namespace lf
