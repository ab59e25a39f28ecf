/*
 * Carries the robot forward every frame and shifts it sideways by the steering factor, between
 * borders at plus and minus BorderOffset on x. Turning goes to the model through MoverOptions, so
 * the body's own heading is not changed here. Tutorial mode moves straight ahead at its own speed,
 * and an aiming level ignores steering too; both still need fitted legs.
 */
#include "game/player/PlayerMover.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/NotImplemented.h"
#include "engine/core/Transform.h"
#include "game/player/MoverOptions.h"
#include "game/player/Player.h"
#include "game/player/PlayerInput.h"

namespace lf {

LF_REGISTER_COMPONENT(PlayerMover);

std::string PlayerMover::MissingReference() const {
    if (!GetComponent<MoverOptions>()) return "no MoverOptions on this object, the robot does not walk";
    if (!GetComponent<PlayerInput>()) return "no PlayerInput on this object, the robot does not walk";
    return State::MissingReference();
}

void PlayerMover::Awake() {
    State::Awake();
    _moverOptions = GetComponent<MoverOptions>();
    _player = GetComponent<Player>();
    _input = GetComponent<PlayerInput>();
}

void PlayerMover::Update() { Move(); }

float PlayerMover::DeltaTime() const { return GetEngine().GetTime().DeltaTime(); }

void PlayerMover::Move() {
    // This check also covers the helpers below, which use the options and the input unguarded.
    if (!_moverOptions || !_input || !_moverOptions->CurrentLeg()) return;
    Transform& t = GetTransform();
    if (_isTutorial) {
        t.Translate(Vector3::Forward() * (_tutorialMoveSpeed * DeltaTime()));
        return;
    }
    t.Translate(Vector3::Forward() * (_moverOptions->MoveSpeed() * DeltaTime()));
    if (_player && _player->IsAiming()) {
        Rotate(0);
        return;
    }
    const float border = _moverOptions->BorderOffset();
    const float factor = Mathf::Clamp(_input->MoveFactorX(), -1.0f, 1.0f);
    // At 0.02 s, sensitivity 5 and factor 1 the step is 0.1; the clamp keeps a long frame from
    // stepping further than the border offset.
    const float s = Mathf::Clamp(DeltaTime() * _input->Sensitivity() * factor, -border, border);
    const float x = t.Position().x;
    if (s > 0) {
        // The position is tested before the step, so x = 2.95 with border 3 may go to 3.05; the
        // next push outward then sets it to exactly 3.
        if (x >= border)
            ReachBorder(border);
        else
            MoveSideways(s);
    } else if (s < 0) {
        if (x <= -border)
            ReachBorder(-border);
        else
            MoveSideways(s);
    } else {
        Rotate(0);
    }
}

void PlayerMover::MoveSideways(float s) {
    GetTransform().Translate(Vector3::Right() * s);
    Rotate(Mathf::Clamp(_input->MoveFactorX(), -1.0f, 1.0f));
}

void PlayerMover::ReachBorder(float border) {
    Transform& t = GetTransform();
    const Vector3 p = t.Position();
    t.SetPosition({border, p.y, p.z});
    Rotate(0);
}

void PlayerMover::Rotate(float direction) {
    const Quaternion target = Quaternion::AngleAxis(_rotationAngle * direction, Vector3::Up());
    // Blending starts from the current rotation each frame, so the model eases toward the target,
    // and a direction of 0 eases it back to straight.
    _moverOptions->RotateModel(Quaternion::Nlerp(_moverOptions->ModelRotation(), target,
                                                 _moverOptions->RotationSpeed() * DeltaTime()));
}

void PlayerMover::LookAtTarget(const Vector3&) { throw NotImplemented("PlayerMover.LookAtTarget"); }

}  // namespace lf
