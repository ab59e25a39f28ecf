#pragma once

#include "engine/core/Ref.h"
#include "engine/reflection/TemplateRef.h"
#include "game/weapons/DamageCollider.h"

namespace lf {

class Rigidbody;

// A gun's bullet: it flies nose first, hurts the damageable thing it hits,
// leaves an impact where it hits anything and lives a short time at most.
class MachinegunBullet final : public DamageCollider {
public:
    void Fields(FieldVisitor& f) override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    // Points along the flight only once the push has given it a velocity.
    static constexpr float TURN_AFTER = 0.05f;

    TemplateRef _impactPrefab;
    float _destroyTime = 1.2f;
    float _timer = 0;
    Ref<Rigidbody> _rigidbody;
};

}  // namespace lf
