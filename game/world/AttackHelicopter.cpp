/*
 * Flies a helicopter by choosing a point each frame and moving toward it at a limited speed.
 * Update picks Move with a live target and MoveInSpace without one; both take their x from
 * GetSidewayX and end in FlyTo. Start has to run first, as it stores the x the sweep is built on.
 */
#include "game/world/AttackHelicopter.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace lf {

LF_REGISTER_COMPONENT(AttackHelicopter);

void AttackHelicopter::Fields(FieldVisitor& f) {
    Enemy::Fields(f);
    f("_distanceToPlayer", _distanceToPlayer, Min{0});
    f("_speed", _speed, Min{0});
    f("_sidewaySpeed", _sidewaySpeed, Min{0});
    f("_moveOffsetX", _moveOffsetX, Min{0});
}

void AttackHelicopter::Start() { _startPosition = GetTransform().Position().x; }

void AttackHelicopter::Update() {
    if (!Target() || Target()->IsDied())
        MoveInSpace();
    else
        Move();
}

void AttackHelicopter::Move() {
    const Vector3 aim = Target()->Position();
    LookAtTarget(aim);
    // The starting x is added to the target's: from a start of 2, with an offset of 3 and a target
    // at 10, the sweep runs from 9 to 15.
    const float x = GetSidewayX(_startPosition - _moveOffsetX + aim.x, _startPosition + _moveOffsetX + aim.x);
    FlyTo({x, GetTransform().Position().y, aim.z + _distanceToPlayer});
}

void AttackHelicopter::MoveInSpace() {
    const Vector3 own = GetTransform().Position();
    FlyTo({GetSidewayX(_startPosition - _moveOffsetX, _startPosition + _moveOffsetX), own.y, own.z});
}

void AttackHelicopter::FlyTo(Vector3 point) {
    _targetPosition = point;
    Transform& t = GetTransform();
    t.SetPosition(Vector3::MoveTowards(t.Position(), _targetPosition,
                                       _speed * GetEngine().GetTime().DeltaTime()));
}

void AttackHelicopter::LookAtTarget(const Vector3& target) {
    TurnAlong(target - GetTransform().Position());
}

float AttackHelicopter::GetSidewayX(float leftX, float rightX) const {
    // Game time, so helicopters with the same rate sweep in phase.
    const float s = (std::sin(_sidewaySpeed * GetEngine().GetTime().TimeSinceStart()) + 1) * 0.5f;
    // The sine is shifted from -1..1 to 0..1, so a sine of 0 gives the midpoint.
    return Mathf::Lerp(leftX, rightX, s);
}

}  // namespace lf
