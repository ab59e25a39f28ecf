#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflection/TemplateRef.h"
#include "game/weapons/Weapon.h"

namespace lf {

class TargetDetector;

// The robot's launcher, fired from an on-screen button: one homing rocket
// after the enemy target detection picks (vehicles first), then a reload.
class RocketLauncher : public Weapon {
public:
    void Fields(FieldVisitor& f) override;
    std::string Check() const override;
    std::string MissingReference() const override;

    Event<>& Shooted() override { return _shooted; }
    // Raised when a reload begins, with its length in seconds.
    Event<float> Reloaded;

    bool CanShoot() const { return _canShoot; }
    void TryShoot();
    // Fires and reloads without asking whether it is loaded.
    void Shoot() override;
    // At once, toward the world point.
    void TurnToTarget(const Vector3& target) override;

private:
    Routine Reload();

    Ref<TargetDetector> _targetDetector;
    TemplateRef _muzzleflare;
    Ref<Transform> _shootPoint;
    TemplateRef _bullet;
    float _cooldownTime = 4;
    bool _canShoot = true;
    Event<> _shooted;
};

}  // namespace lf
