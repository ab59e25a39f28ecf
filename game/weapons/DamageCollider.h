#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflection/TypeRegistry.h"

namespace lf {

class IDamageable;

// The base of everything that hurts on contact: bullets, rockets, grenades
// and blows. Each kind decides on a contact whether and whom it hurts.
class DamageCollider : public Behaviour {
public:
    void Fields(FieldVisitor& f) override;

    int Damage() const { return _damage; }
    void DoDamage(IDamageable& damageable);
    void DoDamage(IDamageable& damageable, int damage);

    void OnCollisionEnter(const Collision& collision) override = 0;

protected:
    // The damageable thing a contact touched, or null.
    static IDamageable* DamageableOf(const Collision& collision);
    // The half-second arming clock of the striking parts: armed at each tick.
    void ArmingTick(float& timer, bool& armed, float cooldown) const;

    int _damage = 0;
};

}  // namespace lf
