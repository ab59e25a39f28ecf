#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/reflection/TypeRegistry.h"
#include "game/player/Health.h"
#include "game/player/IAward.h"
#include "game/player/IDamageable.h"
#include "game/player/ITarget.h"

namespace lf {

class IShooteable;
class Weapon;

// A hostile unit on the track. It waits until the robot's target detection
// sees it, then faces the robot and hands it to its gun; the gun decides
// when to fire. It pays nothing itself: detection pays its award.
class Enemy : public Behaviour, public IDamageable, public ITarget, public IAward {
public:
    void Fields(FieldVisitor& f) override;
    std::string MissingReference() const override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Read-outs.
    IShooteable* Weapon() const;
    ITarget* Target() const { return _target.Get(); }
    lf::Health& Health() override { return _health; }
    int Award() const override { return _award; }
    float LookSpeed() const { return _lookSpeed; }
    bool IsDied() const override { return _health.Value() <= 0; }
    // _offsetY above the origin: where the robot's guns aim.
    Vector3 Position() const override;

    // The robot has seen this unit: it becomes the target, also of the gun.
    void Init(ITarget* target);
    // Stops the turning only; the gun keeps what it was given.
    void LoseTarget();
    // Yaws toward the point at _lookSpeed, never pitching.
    void TurnToTarget(const Vector3& target);
    void TakeDamage(int damage) override;
    // Raises Died, then deactivates the unit's object.
    void Die() override;

    Event<> Shooted;
    Event<> TargetLost;

protected:
    // One rotate-toward step at _lookSpeed to look along the direction.
    void TurnAlong(Vector3 direction);

private:
    void RelayShooted();

    lf::Health _health;
    Ref<lf::Weapon> _weapon;
    int _award = 0;
    float _lookSpeed = 0;
    float _offsetY = 0;
    Ref<ITarget> _target;
};

}  // namespace lf
