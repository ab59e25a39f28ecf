/*
 * Moves the robot to its fight position in a routine while Update separately turns the model
 * toward the monster. Init supplies both positions and starts the routine; Move starts it again
 * toward the same position. When the time is up the routine tells the player to stand.
 */
#include "game/player/FighterMover.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "game/player/MoverOptions.h"
#include "game/player/Player.h"
#include "game/world/Monster.h"

namespace lf {

LF_REGISTER_COMPONENT(FighterMover);

void FighterMover::Fields(FieldVisitor& f) {
    State::Fields(f);
    f("_moveToTargetPointTime", _moveToTargetPointTime, Min{0});
}

std::string FighterMover::MissingReference() const {
    if (!GetComponent<MoverOptions>()) return "no MoverOptions on this object, the robot does not face the monster";
    return State::MissingReference();
}

void FighterMover::Awake() {
    State::Awake();
    _player = GetComponent<Player>();
    _moverOptions = GetComponent<MoverOptions>();
}

void FighterMover::Update() { LookAtTarget(_monsterPosition); }

void FighterMover::Init(Transform& targetPoint, Monster& monster) {
    // Taken once as a value, so the model faces the place where the monster was at this moment,
    // even if it moves later.
    _monsterPosition = monster.Position();
    const Vector3 point = targetPoint.Position();
    // The robot keeps its own height; only x and z come from the point.
    _targetFightPosition = {point.x, GetTransform().Position().y, point.z};
    StartRoutine(MoveToTargetPoint(_moveToTargetPointTime));
}

void FighterMover::Move() { StartRoutine(MoveToTargetPoint(_moveToTargetPointTime)); }

Routine FighterMover::MoveToTargetPoint(float duration) {
    // No final step: the robot stops within one frame's step of the point.
    Transform& t = GetTransform();
    const Vector3 start = t.Position();
    float elapsed = 0;
    while (elapsed < duration) {
        // Interpolates from the fixed start and not from the current position, which gives an even
        // pace: with a duration of 2, an elapsed time of 0.5 puts the robot a quarter of the way.
        t.SetPosition(start + (_targetFightPosition - start) * Mathf::Clamp01(elapsed / duration));
        elapsed += GetEngine().GetTime().DeltaTime();
        co_await NextFrame();
    }
    if (_player) _player->Stand();
}

void FighterMover::LookAtTarget(const Vector3& target) {
    if (!_moverOptions || !_moverOptions->CurrentLeg()) return;
    const Vector3 own = GetTransform().Position();
    const Vector3 d{target.x - own.x, 0, target.z - own.z};
    // With no horizontal offset there is no direction to turn to, so the heading stays.
    if (d.SqrMagnitude() == 0) return;
    _moverOptions->RotateModel(Quaternion::RotateTowards(
        _moverOptions->ModelRotation(), Quaternion::LookRotation(d),
        _moverOptions->LookSpeed() * GetEngine().GetTime().DeltaTime()));
}

}  // namespace lf
