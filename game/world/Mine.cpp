/*
 * Ends a mine in one of two ways, by damage that uses up its health or by the touch of a player,
 * and both lead to Die. The touch hurts the player first and ignores the health the mine has left.
 */
#include "game/world/Mine.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/reflection/FieldVisitor.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/scene/Instantiate.h"
#include "game/player/Player.h"

namespace lf {

LF_REGISTER_COMPONENT(Mine);

void Mine::Fields(FieldVisitor& f) {
    f("_damage", _damage, Min{0});
    f("_explosionEffect", _explosionEffect);
    f("_health", _health.AuthoredValue());
    f("_award", _award, Min{0});
}

std::string Mine::MissingReference() const {
    if (!_explosionEffect) return "field \"_explosionEffect\": not set, the mine blows up unseen";
    return {};
}

void Mine::TakeDamage(int damage) {
    _health.TakeDamage(damage);
    if (_health.Value() <= 0) Die();
}

void Mine::Die() {
    // Listeners run while the mine is still active. The explosion is a separate instance at the
    // mine's position, not the mine's own part.
    Died.Raise(*this);
    Instantiate(_explosionEffect, GetTransform().Position(), Quaternion::Identity());
    GetGameObject().SetActive(false);
}

void Mine::OnTriggerEnter(Collider& other) {
    Player* player = other.GetGameObject().GetComponent<Player>();
    if (!player) return;
    player->TakeDamage(_damage);
    Die();
}

}  // namespace lf
