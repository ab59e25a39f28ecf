#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/TemplateRef.h"
#include "game/player/Health.h"
#include "game/player/IAward.h"
#include "game/player/IDamageable.h"
#include "game/player/ITarget.h"

namespace lf {

class GameObject;

// A house of the finale. When it falls it leaves its ruin and hides its
// model; the object and its collider stay, so the finale can tell it apart.
class House : public Behaviour, public IDamageable, public ITarget, public IAward {
public:
    void Fields(FieldVisitor& f) override;
    std::string MissingReference() const override;

    lf::Health& Health() override { return _health; }
    int Award() const override { return _award; }
    bool IsDied() const override { return _health.Value() <= 0; }
    // The aim point: _offsetX above the origin, despite the name.
    Vector3 Position() const override;

    // Every hit at 0 or less falls again: a second ruin and a second Died.
    void TakeDamage(int damage) override;
    // Raises Died, spawns the ruin at the house, hides the model.
    void Die() override;

private:
    lf::Health _health;
    int _award = 0;
    TemplateRef _brokenHouse;
    Ref<GameObject> _model;
    float _offsetX = 1.2f;
};

}  // namespace lf
