#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/weapons/Weapon.h"

namespace lf {

class Collider;
class Godzilla;
class ParticleEffect;
class Player;

// The ground monster's fire: an attack window opened and closed by the
// monster's attack clip. While it is open the robot burns in every physics
// step it stands in the zone, for at most the cooldown after first contact.
class PowerWeapon final : public Weapon {
public:
    void Fields(FieldVisitor& f) override;
    std::string MissingReference() const override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerStay(Collider& other) override;

    Event<>& Shooted() override { return _shooted; }

    // Plays the fire and opens the zone.
    void Shoot() override;

private:
    void OnAttackStopped();
    Routine Reload(float time, Ref<Player> player);
    void SetZone(bool enabled);

    Ref<Godzilla> _godzilla;
    Ref<ParticleEffect> _fireEffect;
    int _damage = 0;
    float _cooldownTime = 0;
    Ref<Collider> _attackZone;
    Event<> _shooted;
};

}  // namespace lf
