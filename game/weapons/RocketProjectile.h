#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"
#include "engine/reflection/TemplateRef.h"
#include "game/player/IMover.h"
#include "game/weapons/DamageCollider.h"

namespace lf {

class ITarget;

// A rocket: it flies straight at its target, or on along the last direction
// toward it once the target is dead, or ahead with none; it never turns. On
// its first contact it blasts every damageable collider within its radius.
class RocketProjectile final : public DamageCollider, public IMover {
public:
    void Fields(FieldVisitor& f) override;
    std::string Check() const override;
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;

    void Init(ITarget* target);
    void Move() override;
    // Not supplied: a rocket keeps the rotation it was fired with.
    void LookAtTarget(const Vector3& target) override;

    // Why a weapon's rocket template cannot fly, or empty; `needsBody` for
    // guns that push rockets they fire without a target.
    static std::string CheckTemplate(const TemplateRef& rocket, const char* field, bool needsBody);

private:
    void Explode();

    int _maxDamage = 500;
    int _monsterDamage = 150;
    float _radius = 1;
    float _speed = 0;
    TemplateRef _rocketExplosion;
    LayerMask _layerMask;
    Ref<ITarget> _target;
    // Given a target: once it is dead, and even gone, fly on the last way.
    bool _homing = false;
    Vector3 _lastPosition;
};

}  // namespace lf
