/*
 * Stands in for a monster as a target with its own position, while health and death are the
 * monster's. After passing on a hit it asks the monster whether it is dead and, if so, raises its
 * own Died.
 */
#include "game/world/MonsterCollider.h"

#include "engine/core/Transform.h"
#include "game/world/Monster.h"

namespace lf {

LF_REGISTER_COMPONENT(MonsterCollider);

void MonsterCollider::Fields(FieldVisitor& f) {
    f("_monster", _monster);
    f("_offset", _offset);
}

std::string MonsterCollider::MissingReference() const {
    return _monster ? "" : "field \"_monster\": not set, hits on the body do nothing";
}

// The offset is added in world axes, so it does not turn with the object.
Vector3 MonsterCollider::Position() const { return GetTransform().Position() + _offset; }

lf::Health& MonsterCollider::Health() { return _monster ? _monster->Health() : _none; }

bool MonsterCollider::IsDied() const { return !_monster || _monster->IsDied(); }

void MonsterCollider::TakeDamage(int damage) {
    if (!_monster) return;
    _monster->TakeDamage(damage);
    if (_monster->IsDied()) Die();
}

void MonsterCollider::Die() { Died.Raise(*this); }

}  // namespace lf
