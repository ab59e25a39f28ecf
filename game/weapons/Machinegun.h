#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflection/TemplateRef.h"
#include "game/weapons/Weapon.h"

namespace lf {

// A gun that turns toward its target and fires bullets on a cooldown while
// the target is in range; it goes idle when the target dies. Serves the
// robot's limbs, enemies and the monster alike.
class Machinegun : public Weapon {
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
    // A flash and a bullet at the muzzle, the bullet pushed along it.
    void Shoot() override;
    // One turn toward the point, at most frame time × look speed degrees.
    void TurnToTarget(const Vector3& target) override;

private:
    Quaternion AimRotation(Vector3 point) const;
    void Cooldown();

    Ref<Transform> _shootPoint;
    TemplateRef _muzzleflare;
    float _lookSpeed = 0;
    float _cooldownTime = 0;
    float _minSpeed = 0;
    float _maxSpeed = 0;
    TemplateRef _bullet;
    float _offsetRotationX = 0;
    Vector3 _offset;
    float _shootDistance = 31;
    float _shootingTimer = 0;
    Ref<ITarget> _target;
    Ref<ITarget> _thisITarget;
    Quaternion _offsetRotation;
    Event<> _shooted;
};

}  // namespace lf
