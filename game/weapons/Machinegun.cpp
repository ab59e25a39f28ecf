/*
 * Turns a gun and fires its bullets, in one of two modes that share a cooldown timer. While
 * aiming, Update snaps the gun to the aimed position and fires without looking at range or at who
 * is alive. Otherwise it follows the target given to SetTarget, turning at a limited speed and
 * firing only within _shootDistance. Both modes end in Cooldown, which decides when Shoot runs.
 */
#include "game/weapons/Machinegun.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Instantiate.h"
#include "game/weapons/DamageCollider.h"

namespace lf {

LF_REGISTER_COMPONENT(Machinegun);

void Machinegun::Fields(FieldVisitor& f) {
    f("_shootPoint", _shootPoint);
    f("_muzzleflare", _muzzleflare);
    f("_lookSpeed", _lookSpeed, Min{0});
    f("_cooldownTime", _cooldownTime, Min{0});
    f("_minSpeed", _minSpeed);
    f("_maxSpeed", _maxSpeed);
    f("_bullet", _bullet);
    f("_offsetRotationX", _offsetRotationX);
    f("_offset", _offset);
    f("_shootDistance", _shootDistance, Min{0});
}

std::string Machinegun::Check() const {
    // Equal speeds are allowed and give every bullet the same push.
    if (_maxSpeed < _minSpeed) return "field \"_maxSpeed\": below _minSpeed";
    if (const Template* t = _bullet.Get()) {
        if (!t->root->GetComponent<DamageCollider>() || !t->root->GetComponent<Rigidbody>())
            return "field \"_bullet\": " + _bullet.Path() +
                   " has no damage collider and rigid body at its root";
    }
    return {};
}

std::string Machinegun::MissingReference() const {
    if (!_bullet) return "field \"_bullet\": not set, the gun does not fire";
    if (!_shootPoint) return "field \"_shootPoint\": not set, the gun does not fire";
    return {};
}

void Machinegun::Start() {
    // The first shot comes in the first frame the gun may fire.
    _shootingTimer = _cooldownTime;
    // Built once, so a later change to _offsetRotationX has no effect on the aim.
    _offsetRotation = Quaternion::AngleAxis(_offsetRotationX, Vector3::Right());
}

void Machinegun::Update() {
    if (!IsShooting()) return;
    if (IsAiming()) {
        GetTransform().SetRotation(AimRotation(TargetPosition()));
        Cooldown();
        return;
    }
    // A missing or dead owner only holds the fire, while a dead target below ends the shooting
    // until it is started again.
    if (!_thisITarget || _thisITarget->IsDied()) return;
    if (!_target) return;
    if (_target->IsDied()) {
        StopShooting();
        return;
    }
    const Vector3 aim = _target->Position();
    // Range is measured to the target itself, without _offset. Out of range the timer stands still
    // too, so a gun that was ready fires at once when the target comes back.
    if (Vector3::Distance(GetTransform().Position(), aim) > _shootDistance) return;
    TurnToTarget(aim + _offset);
    Cooldown();
}

// Time beyond the cooldown is dropped at each shot, so the interval rounds up to whole frames.
// With a cooldown of 0.1 and frames of 0.04 the timer reads 0.04, 0.08 and 0.12 after a shot, and
// the next one comes after 0.12 seconds.
void Machinegun::Cooldown() {
    if (_shootingTimer >= _cooldownTime) {
        Shoot();
        _shootingTimer = 0;
    }
    _shootingTimer += GetEngine().GetTime().DeltaTime();
}

Quaternion Machinegun::AimRotation(Vector3 point) const {
    // Multiplied on the right, the offset tilts the gun about its own right axis after it has been
    // pointed.
    return Quaternion::LookRotation(point - GetTransform().Position()) * _offsetRotation;
}

void Machinegun::TurnToTarget(const Vector3& target) {
    Transform& t = GetTransform();
    // At a look speed of 90 and a frame of 0.02 seconds the gun turns by 1.8 degrees at most.
    t.SetRotation(Quaternion::RotateTowards(t.Rotation(), AimRotation(target),
                                            GetEngine().GetTime().DeltaTime() * _lookSpeed));
}

void Machinegun::SetTarget(ITarget* target, ITarget* thisDamageable) {
    _target = target;
    _thisITarget = thisDamageable;
    StartShooting();
}

void Machinegun::Shoot() {
    if (!_bullet || !_shootPoint) return;
    const Vector3 position = _shootPoint->Position();
    const Quaternion rotation = _shootPoint->Rotation();
    Instantiate(_muzzleflare, position, rotation);
    GameObject* bullet = Instantiate(_bullet, position, rotation);
    if (Rigidbody* body = bullet->GetComponent<Rigidbody>()) {
        // The number drawn is applied as a force, so the bullet's real speed also depends on its
        // mass.
        const float speed = GetEngine().GetRandom().Range(_minSpeed, _maxSpeed);
        body->AddForce(_shootPoint->Forward() * speed, ForceMode::Force);
    }
    _shooted.Raise();
}

}  // namespace lf
