#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/reflection/TypeRegistry.h"
#include "game/player/IShooteable.h"
#include "game/player/ITarget.h"

namespace lf {

// The base of every weapon: a target, an aimed point and the shooting and
// aiming flags. Whoever gives the target decides; the weapon only fires.
class Weapon : public Behaviour, public IShooteable {
public:
    ITarget* Target() const { return _target.Get(); }
    Vector3 TargetPosition() const { return _targetPosition; }
    bool IsShooting() const { return _isShooting; }
    bool IsAiming() const { return _isAiming; }

    // Each concrete weapon owns its list and raises it after it has fired.
    virtual Event<>& Shooted() = 0;

    // Not supported by the base; nothing calls them on a weapon without its own.
    void Shoot() override;
    // Keeps the target only; the owner is ignored and shooting does not start.
    void SetTarget(ITarget* target, ITarget* thisITarget) override;
    void TurnToTarget(const Vector3& target) override;

    // The crosshair's point: the weapon switches to aimed mode for good.
    void SetTarget(Vector3 targetPosition);
    void StartShooting();
    // Raises LostTarget every time, shooting or not.
    void StopShooting();

    Event<> LostTarget;

    ~Weapon() override = 0;

private:
    Ref<ITarget> _target;
    Vector3 _targetPosition;
    bool _isShooting = false;
    bool _isAiming = false;
};

}  // namespace lf
