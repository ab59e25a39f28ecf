/*
 * Handles the touch of a gear as two independent checks on the object that entered: a collector
 * counts the gear and removes it with an effect, a player is healed by a capped amount.
 */
#include "game/world/Gear.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/reflection/FieldVisitor.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/scene/Instantiate.h"
#include "game/player/Player.h"
#include "game/world/GearsCollector.h"

namespace lf {

LF_REGISTER_COMPONENT(Gear);

void Gear::Fields(FieldVisitor& f) {
    f("_health", _health);
    f("_pickUpEffect", _pickUpEffect);
}

std::string Gear::MissingReference() const {
    if (!_pickUpEffect) return "field \"_pickUpEffect\": not set, the gear vanishes unseen";
    return {};
}

// With a start of 100, a gear of 30 gives 30 at health 50, but only 20 at health 80, as 110 would
// pass the start. At health 120 the gap is -20 and the result is 0.
int Gear::HealAmount(int amount, int current, int start) {
    // Above its start value (before the level records it) the robot would
    // be "healed" downwards; a gear never hurts.
    return amount + current > start ? std::max(0, start - current) : amount;
}

void Gear::OnTriggerEnter(Collider& other) {
    GameObject& object = other.GetGameObject();
    if (GearsCollector* collector = object.GetComponent<GearsCollector>()) {
        collector->AddGear();
        // Deactivating the gear does not end this method, so the healing below still runs.
        GetGameObject().SetActive(false);
        Instantiate(_pickUpEffect, GetTransform().Position(), Quaternion::Identity());
    }
    if (Player* player = object.GetComponent<Player>()) {
        lf::Health& health = player->Health();
        health.Heal(HealAmount(_health, health.Value(), health.StartValue()));
    }
}

}  // namespace lf
