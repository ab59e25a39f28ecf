/*
 * Makes a player that enters the trigger fall and puts a splash where the player is, not at the
 * pit's own position. The Player must sit on the same object as the collider that enters; other
 * colliders are ignored.
 */
#include "game/world/Pit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/reflection/FieldVisitor.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/scene/Instantiate.h"
#include "game/player/Player.h"

namespace lf {

LF_REGISTER_COMPONENT(Pit);

void Pit::Fields(FieldVisitor& f) { f("_waterSplashEffect", _waterSplashEffect); }

std::string Pit::MissingReference() const {
    if (!_waterSplashEffect)
        return "field \"_waterSplashEffect\": not set, the fall makes no splash";
    return {};
}

void Pit::OnTriggerEnter(Collider& other) {
    Player* player = other.GetGameObject().GetComponent<Player>();
    if (!player) return;
    player->Fall();
    Instantiate(_waterSplashEffect, player->GetTransform().Position(), Quaternion::Identity());
}

}  // namespace lf
