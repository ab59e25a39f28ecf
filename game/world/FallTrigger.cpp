/*
 * Kills whatever enters the volume if its object has a Player component; objects without one pass
 * through unaffected.
 */
#include "game/world/FallTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/reflection/TypeRegistry.h"
#include "game/player/Player.h"

namespace lf {

LF_REGISTER_COMPONENT(FallTrigger);

void FallTrigger::OnTriggerEnter(Collider& other) {
    if (Player* player = other.GetGameObject().GetComponent<Player>()) player->Die();
}

}  // namespace lf
