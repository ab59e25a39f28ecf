#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflection/TemplateRef.h"
#include "game/weapons/Weapon.h"

namespace lf {

// A limb gun that fires rockets from every muzzle at once, on the machine
// gun's rules: it turns toward its own target and fires on a cooldown while
// the target is in range. A rocket given the target homes on it.
class Rocketgun : public Weapon {
public:
    void Fields(FieldVisitor& f) override;
    std::string Check() const override;
    std::string MissingReference() const override;
    void Start() override;
    void Update() override;

    Event<>& Shooted() override { return _shooted; }

    // Its own target and owner, then StartShooting; the base target stays.
    void SetTarget(ITarget* target, ITarget* thisDamageable) override;
    using Weapon::SetTarget;
    // A flash and a rocket at each muzzle; then Shooted once.
    void Shoot() override;
    // One turn toward the point, at most frame time × look speed degrees.
    void TurnToTarget(const Vector3& point) override;

private:
    Quaternion AimRotation(Vector3 point) const;
    void Cooldown();

    std::vector<Ref<Transform>> _shootPoints;
    TemplateRef _muzzleflare;
    float _lookSpeed = 0;
    float _cooldownTime = 0;
    float _minSpeed = 0;
    float _maxSpeed = 0;
    TemplateRef _bullet;
    float _offsetRotationX = 0;
    float _shootDistance = 25;
    // Not preset: the first shot waits one cooldown of in-range time.
    float _shootingTimer = 0;
    Ref<ITarget> _target;
    Ref<ITarget> _thisITarget;
    Quaternion _offsetRotation;
    Event<> _shooted;
};

}  // namespace lf
