/*
 * Turns a limb gun and fires a rocket from each set muzzle on a cooldown. Update runs in one of
 * two modes: aimed at the base class's target position, where the rotation snaps into place, or
 * tracking the gun's own target, where the turn rate is limited and range counts. Both modes go
 * through Cooldown, which calls Shoot once the timer is full. Tracking needs SetTarget first,
 * since it stores the target and the owner and raises the shooting flag that Update tests.
 */
#include "game/weapons/Rocketgun.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Instantiate.h"
#include "game/weapons/RocketProjectile.h"

namespace lf {

LF_REGISTER_COMPONENT(Rocketgun);

void Rocketgun::Fields(FieldVisitor& f) {
    f("_shootPoints", _shootPoints);
    f("_muzzleflare", _muzzleflare);
    f("_lookSpeed", _lookSpeed, Min{0});
    f("_cooldownTime", _cooldownTime, Min{0});
    f("_minSpeed", _minSpeed);
    f("_maxSpeed", _maxSpeed);
    f("_bullet", _bullet);
    f("_offsetRotationX", _offsetRotationX);
    f("_shootDistance", _shootDistance, Min{0});
}

std::string Rocketgun::Check() const {
    if (_maxSpeed < _minSpeed) return "field \"_maxSpeed\": below _minSpeed";
    // True asks for a body as well, because Shoot pushes rockets that have no target by force.
    return RocketProjectile::CheckTemplate(_bullet, "_bullet", true);
}

std::string Rocketgun::MissingReference() const {
    if (!_bullet) return "field \"_bullet\": not set, the gun does not fire";
    if (_shootPoints.empty()) return "field \"_shootPoints\": empty, the gun does not fire";
    return {};
}

void Rocketgun::Start() {
    // Built once, so the offset in degrees has to be set before Start.
    _offsetRotation = Quaternion::AngleAxis(_offsetRotationX, Vector3::Right());
}

void Rocketgun::Update() {
    if (!IsShooting()) return;
    if (IsAiming()) {
        GetTransform().SetRotation(AimRotation(TargetPosition()));
        Cooldown();
        // Its clock runs at twice the frame time when the crosshair aims it.
        _shootingTimer += GetEngine().GetTime().DeltaTime();
        return;
    }
    // A gun whose owner has died holds its fire although its shooting flag stays set.
    if (!_thisITarget || _thisITarget->IsDied()) return;
    if (!_target) return;
    if (_target->IsDied()) {
        StopShooting();
        return;
    }
    const Vector3 aim = _target->Position();
    // Out of range the gun neither turns nor counts, so the timer keeps what it has.
    if (Vector3::Distance(GetTransform().Position(), aim) > _shootDistance) return;
    TurnToTarget(aim);
    Cooldown();
}

void Rocketgun::Cooldown() {
    // Tested before the frame is added: with a cooldown of 1 and frames of 0.25 while tracking,
    // the timer reads 1 after four calls, the fifth fires, and the count goes on from 0.25.
    if (_shootingTimer >= _cooldownTime) {
        Shoot();
        _shootingTimer = 0;
    }
    _shootingTimer += GetEngine().GetTime().DeltaTime();
}

Quaternion Rocketgun::AimRotation(Vector3 point) const {
    return Quaternion::LookRotation(point - GetTransform().Position()) * _offsetRotation;
}

void Rocketgun::TurnToTarget(const Vector3& point) {
    Transform& t = GetTransform();
    t.SetRotation(Quaternion::RotateTowards(t.Rotation(), AimRotation(point),
                                            GetEngine().GetTime().DeltaTime() * _lookSpeed));
}

void Rocketgun::SetTarget(ITarget* target, ITarget* thisDamageable) {
    _target = target;
    _thisITarget = thisDamageable;
    StartShooting();
}

void Rocketgun::Shoot() {
    if (!_bullet) return;
    for (const auto& muzzle : _shootPoints) {
        if (!muzzle) continue;
        const Vector3 position = muzzle->Position();
        const Quaternion rotation = muzzle->Rotation();
        Instantiate(_muzzleflare, position, rotation);
        GameObject* rocket = Instantiate(_bullet, position, rotation);
        if (_target) {
            rocket->GetComponent<RocketProjectile>()->Init(_target.Get());
        } else if (Rigidbody* body = rocket->GetComponent<Rigidbody>()) {
            const float speed = GetEngine().GetRandom().Range(_minSpeed, _maxSpeed);
            body->AddForce(muzzle->Forward() * speed, ForceMode::Force);
        }
    }
    _shooted.Raise();
}

}  // namespace lf
