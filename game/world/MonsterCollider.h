#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/TypeRegistry.h"
#include "game/player/Health.h"
#include "game/player/IDamageable.h"
#include "game/player/ITarget.h"

namespace lf {

class Monster;

// The monster's body for bullets, rockets and blows: it passes each hit on
// to its monster. It pays nothing itself; the monster does when it leaves.
class MonsterCollider final : public Behaviour, public ITarget, public IDamageable {
public:
    void Fields(FieldVisitor& f) override;
    std::string MissingReference() const override;

    Vector3 Position() const override;
    // Those of its monster; without one, an empty record that reads dead.
    lf::Health& Health() override;
    bool IsDied() const override;
    int Award() const { return _award; }
    lf::Monster* Monster() const { return _monster.Get(); }

    void TakeDamage(int damage) override;
    // Raises Died with the body; nothing else.
    void Die() override;

private:
    Ref<lf::Monster> _monster;
    Vector3 _offset;
    int _award = 0;
    lf::Health _none;
};

}  // namespace lf
