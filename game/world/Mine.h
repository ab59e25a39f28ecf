#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/reflection/TemplateRef.h"
#include "game/player/Health.h"
#include "game/player/IAward.h"
#include "game/player/IDamageable.h"

namespace lf {

// A hazard on the track: it hurts the robot that touches it and blows up.
// Not a target, so nothing tracks it and its award is never paid.
class Mine : public Behaviour, public IDamageable, public IAward {
public:
    void Fields(FieldVisitor& f) override;
    std::string MissingReference() const override;

    lf::Health& Health() override { return _health; }
    int Award() const override { return _award; }

    void TakeDamage(int damage) override;
    // Raises Died, spawns the explosion at the mine, deactivates the mine.
    void Die() override;

    void OnTriggerEnter(Collider& other) override;

private:
    int _damage = 0;
    TemplateRef _explosionEffect;
    lf::Health _health;
    int _award = 0;
};

}  // namespace lf
