#pragma once

#include "engine/reflection/TemplateRef.h"
#include "game/weapons/DamageCollider.h"

namespace lf {

// Contact damage of an opponent's striking part: whatever damageable thing
// it touches is hit, at most once per half-second tick of its own clock.
class EnemyAttackCollider final : public DamageCollider {
public:
    void Fields(FieldVisitor& f) override;
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    TemplateRef _hitEffect;
    static constexpr float _cooldownTime = 0.5f;
    float _shootingTimer = 0;
    bool _canAttack = false;
};

}  // namespace lf
