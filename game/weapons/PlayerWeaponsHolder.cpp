/*
 * Passes start and stop calls on to each weapon in its list and stops them all when the player on
 * the same object raises Won.
 */
#include "game/weapons/PlayerWeaponsHolder.h"

#include "engine/core/GameObject.h"
#include "game/player/Player.h"
#include "game/weapons/Weapon.h"

namespace lf {

LF_REGISTER_COMPONENT(PlayerWeaponsHolder);

void PlayerWeaponsHolder::Fields(FieldVisitor& f) { f("_automaticWeapons", _automaticWeapons); }

// The player must be found before OnEnable, which would otherwise skip the subscription.
void PlayerWeaponsHolder::Awake() { _player = GetComponent<Player>(); }

void PlayerWeaponsHolder::OnEnable() {
    if (_player) _player->Won.Subscribe(this, &PlayerWeaponsHolder::StopShooting);
}

void PlayerWeaponsHolder::OnDisable() {
    if (_player) _player->Won.Unsubscribe(this, &PlayerWeaponsHolder::StopShooting);
}

Weapon* PlayerWeaponsHolder::GetWeapon(std::size_t index) const {
    return _automaticWeapons[index].Get();
}

void PlayerWeaponsHolder::StartShooting() {
    // Unset entries are skipped but keep their place, so indexes for GetWeapon do not shift.
    for (const auto& weapon : _automaticWeapons)
        if (weapon) weapon->StartShooting();
}

void PlayerWeaponsHolder::StopShooting() {
    for (const auto& weapon : _automaticWeapons)
        if (weapon) weapon->StopShooting();
}

}  // namespace lf
