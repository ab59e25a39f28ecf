#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "game/weapons/DamageCollider.h"

namespace lf {

class Attacker;

// A striking part of the robot: after a blow is announced, the first
// damageable thing it touches takes the hit. Unarmed for its first half
// second.
class PlayerAttackCollider final : public DamageCollider {
public:
    void Fields(FieldVisitor& f) override;
    std::string MissingReference() const override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;

    // The contact point and a rotation turning up onto the contact normal;
    // raised before the damage, so subscribers see the target unhurt.
    Event<Vector3, Quaternion> Damaged;

private:
    void OnAttacked(float speed);

    Ref<Attacker> _attacker;
    static constexpr float _cooldownTime = 0.5f;
    float _shootingTimer = 0;
    bool _isAttack = false;
    bool _canAttack = false;
};

}  // namespace lf
