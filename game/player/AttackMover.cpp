/*
 * Runs the robot's approach and strike from Update. With nothing near it keeps the robot walking;
 * otherwise it looks for a target, turns toward it, and then either steps closer or attacks,
 * depending on the distance. A target is kept until it dies, and then detection is asked for
 * another. The flag _isMoving remembers which of StartMove and Stand the player was last told
 * here, so that the approach steps and strikes signal only a change.
 */
#include "game/player/AttackMover.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/player/ITarget.h"
#include "game/player/MoverOptions.h"
#include "game/player/Player.h"
#include "game/weapons/Attacker.h"
#include "game/weapons/TargetDetector.h"

namespace lf {

LF_REGISTER_COMPONENT(AttackMover);

void AttackMover::Fields(FieldVisitor& f) {
    State::Fields(f);
    f("_attacker", _attacker);
    f("_targetDetector", _targetDetector);
}

std::string AttackMover::MissingReference() const {
    if (!GetComponent<MoverOptions>()) return "no MoverOptions on this object, the robot does not close in";
    if (!GetComponent<Player>()) return "no Player on this object, the robot does not close in";
    if (!_targetDetector) return "field \"_targetDetector\": not set, the robot finds nothing to close in on";
    if (!_attacker) return "field \"_attacker\": not set, the robot does not strike";
    return State::MissingReference();
}

void AttackMover::Awake() {
    State::Awake();
    _player = GetComponent<Player>();
    _moverOptions = GetComponent<MoverOptions>();
}

void AttackMover::Update() {
    if (!_moverOptions || !_player) return;
    if (!_moverOptions->IsNearEnemy() && !_moverOptions->IsNearObstacle()) {
        StartMoving();
        return;
    }
    // Speeds and attack distance are used only with a leg fitted, so without one the robot neither
    // searches, turns nor strikes.
    if (!_moverOptions->CurrentLeg()) return;
    if (_target && !_target->IsDied()) {
        LookAtTarget(_target->Position());
        if (DistanceToTarget() > _moverOptions->AttackDistance())
            Move();
        else
            Attack();
        return;
    }
    // Used from the next frame on.
    _target = _targetDetector ? _targetDetector->GetEnemyTarget(GetTransform().Position()) : nullptr;
}

float AttackMover::DistanceToTarget() const {
    // Height counts here, although Move steps only across the ground: a target 3 away and 4 up is
    // at distance 5.
    return Vector3::Distance(_target->Position(), GetTransform().Position());
}

void AttackMover::Move() {
    if (!_target || !_moverOptions || !_moverOptions->CurrentLeg()) return;
    Transform& t = GetTransform();
    const Vector3 own = t.Position();
    const Vector3 aim = _target->Position();
    // The target's x and z are combined with the robot's own y, so the step never changes its
    // height. At speed 2 and a frame of 0.02 seconds it covers at most 0.04 units, and MoveTowards
    // does not overshoot.
    t.SetPosition(Vector3::MoveTowards(own, {aim.x, own.y, aim.z},
                                       _moverOptions->MoveSpeed() * GetEngine().GetTime().DeltaTime()));
    // Measured again after the step, so the robot stands in the same frame in which it comes
    // within range.
    if (DistanceToTarget() <= _moverOptions->AttackDistance())
        StopMoving();
    else if (!_isMoving)
        StartMoving();
}

void AttackMover::LookAtTarget(const Vector3& target) {
    if (!_moverOptions || !_moverOptions->CurrentLeg()) return;
    const Vector3 own = GetTransform().Position();
    const Vector3 direction{target.x - own.x, 0, target.z - own.z};
    // A target straight above, below or at the robot gives no horizontal direction to look along,
    // so the model keeps its heading.
    if (direction.SqrMagnitude() == 0) return;
    _moverOptions->RotateModel(Quaternion::RotateTowards(
        _moverOptions->ModelRotation(), Quaternion::LookRotation(direction),
        _moverOptions->LookSpeed() * GetEngine().GetTime().DeltaTime()));
}

void AttackMover::Attack() {
    if (_isMoving) StopMoving();
    if (_attacker) _attacker->Attack(false);
}

void AttackMover::StartMoving() {
    _player->StartMove();
    _isMoving = true;
}

void AttackMover::StopMoving() {
    _player->Stand();
    _isMoving = false;
}

}  // namespace lf
