/*
 * Spawns an effect each time the player's health reports healing. Awake looks up the player, and
 * the Healed subscription follows the enabled flag.
 */
#include "game/presentation/HealingEffect.h"

#include "engine/core/GameObject.h"
#include "engine/reflection/FieldVisitor.h"
#include "engine/scene/Instantiate.h"
#include "game/player/Player.h"
#include "game/presentation/EffectTemplate.h"

namespace lf {

LF_REGISTER_COMPONENT(HealingEffect);

void HealingEffect::Fields(FieldVisitor& f) {
    f("_healingEffect", _healingEffect);
    f("_spawnPoint", _spawnPoint);
}

std::string HealingEffect::Check() const {
    return CheckEffectTemplate("_healingEffect", _healingEffect);
}

std::string HealingEffect::MissingReference() const {
    return _spawnPoint ? "" : "field \"_spawnPoint\": not set, healing shows no effect";
}

void HealingEffect::Awake() { _player = GetComponent<Player>(); }

void HealingEffect::OnEnable() {
    // The event belongs to Health(), so OnDisable has to reach the same health object to undo
    // this.
    if (_player) _player->Health().Healed.Subscribe(this, &HealingEffect::OnHealed);
}

void HealingEffect::OnDisable() {
    if (_player) _player->Health().Healed.Unsubscribe(this, &HealingEffect::OnHealed);
}

void HealingEffect::OnHealed() {
    // The spawn point is passed as a transform, not as a position and a rotation as in DieEffect.
    if (_spawnPoint) Instantiate(_healingEffect, _spawnPoint.Get());
}

}  // namespace lf
