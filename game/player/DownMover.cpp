/*
 * Lowers the robot once per physics step and raises Landed when the ground detector reports
 * ground.
 */
#include "game/player/DownMover.h"

#include "engine/core/Engine.h"
#include "engine/core/NotImplemented.h"
#include "engine/core/Transform.h"
#include "game/player/GroundDetector.h"

namespace lf {

LF_REGISTER_COMPONENT(DownMover);

void DownMover::Fields(FieldVisitor& f) {
    State::Fields(f);
    f("_groundDetector", _groundDetector);
    f("_speed", _speed, Min{0});
}

std::string DownMover::MissingReference() const {
    if (!_groundDetector) return "field \"_groundDetector\": not set, the robot never lands";
    return State::MissingReference();
}

void DownMover::FixedUpdate() { Move(); }

void DownMover::Move() {
    // World space keeps the fall vertical even when the robot is tilted. At speed 5 and a step of
    // 0.02 seconds it drops 0.1 units.
    GetTransform().Translate(Vector3::Down() * (_speed * GetEngine().GetTime().DeltaTime()),
                             Space::World);
    if (_groundDetector && _groundDetector->IsGround()) Landed.Raise();
}

// Falling involves no turning, so a call through IMover throws.
void DownMover::LookAtTarget(const Vector3&) { throw NotImplemented("DownMover.LookAtTarget"); }

}  // namespace lf
