#pragma once

#include "engine/core/Behaviour.h"
#include "game/player/Health.h"
#include "game/player/IAward.h"
#include "game/player/IDamageable.h"
#include "game/player/ITarget.h"

namespace lf {

// An obstacle on the track that the robot's guns shoot down. It pays its
// award through target detection when it falls, and is gone.
class Barricade : public Behaviour, public IDamageable, public ITarget, public IAward {
public:
    void Fields(FieldVisitor& f) override;

    lf::Health& Health() override { return _health; }
    int Award() const override { return _award; }
    bool IsDied() const override { return _health.Value() <= 0; }
    // The aim point: _offsetX above the origin, despite the name.
    Vector3 Position() const override;

    void TakeDamage(int damage) override;
    // Raises Died, then destroys the barricade's object.
    void Die() override;

private:
    lf::Health _health;
    int _award = 0;
    float _offsetX = 1.2f;
};

}  // namespace lf
