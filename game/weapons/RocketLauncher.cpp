/*
 * Fires one rocket at a time and times the reload between them. Shoot asks the detector for a
 * target, spawns the flash and the rocket, gives the rocket its target, raises the shot event and
 * starts Reload. Reload keeps _canShoot down for the cooldown, and TryShoot respects that flag.
 */
#include "game/weapons/RocketLauncher.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "game/weapons/RocketProjectile.h"
#include "game/weapons/TargetDetector.h"

namespace lf {

LF_REGISTER_COMPONENT(RocketLauncher);

void RocketLauncher::Fields(FieldVisitor& f) {
    f("_targetDetector", _targetDetector);
    f("_muzzleflare", _muzzleflare);
    f("_shootPoint", _shootPoint);
    f("_bullet", _bullet);
    f("_cooldownTime", _cooldownTime, Min{0});
}

std::string RocketLauncher::Check() const {
    // The false means a rocket template without a rigid body is accepted.
    return RocketProjectile::CheckTemplate(_bullet, "_bullet", false);
}

std::string RocketLauncher::MissingReference() const {
    if (!_bullet) return "field \"_bullet\": not set, the launcher does not fire";
    if (!_shootPoint) return "field \"_shootPoint\": not set, the launcher does not fire";
    if (!_targetDetector) return "field \"_targetDetector\": not set, rockets fly straight ahead";
    return {};
}

void RocketLauncher::TryShoot() {
    if (_canShoot) Shoot();
}

void RocketLauncher::Shoot() {
    if (!_bullet || !_shootPoint) return;
    // The search is centred on the launcher, not on the muzzle. A null target is valid and sends
    // the rocket straight ahead.
    ITarget* target =
        _targetDetector ? _targetDetector->GetClosetEnemy(GetTransform().Position()) : nullptr;
    const Vector3 position = _shootPoint->Position();
    const Quaternion rotation = _shootPoint->Rotation();
    Instantiate(_muzzleflare, position, rotation);
    GameObject* rocket = Instantiate(_bullet, position, rotation);
    // This counts on the template having a RocketProjectile at its root, which is what Check
    // tests.
    rocket->GetComponent<RocketProjectile>()->Init(target);
    _shooted.Raise();
    StartRoutine(Reload());
}

Routine RocketLauncher::Reload() {
    // Lowered before the event goes out, so a Reloaded subscriber that reads CanShoot gets false.
    _canShoot = false;
    Reloaded.Raise(_cooldownTime);
    co_await WaitSeconds(_cooldownTime);
    _canShoot = true;
}

void RocketLauncher::TurnToTarget(const Vector3& target) {
    GetTransform().SetRotation(Quaternion::LookRotation(target - GetTransform().Position()));
}

}  // namespace lf
