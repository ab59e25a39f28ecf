/*
 * Tracks whether a limb carrying this weapon has been worn. Awake looks for a selected limb among
 * _playerLimbs and hides the model if there is none. Later a listed limb's VisibleBecame sets the
 * same flag, which nothing here clears. Neither path switches the model on; that is left to Show.
 */
#include "game/garage/PlayerAdditionalWeapon.h"

#include "engine/core/Engine.h"
#include "engine/storage/KeyValueStore.h"
#include "game/garage/PlayerLimb.h"

namespace lf {

LF_REGISTER_COMPONENT(PlayerAdditionalWeapon);

void PlayerAdditionalWeapon::Fields(FieldVisitor& f) {
    f("_playerLimbs", _playerLimbs);
    f("_weapon", _weapon);
}

void PlayerAdditionalWeapon::Operations(OperationList<PlayerAdditionalWeapon>& ops) {
    ops("Show", &PlayerAdditionalWeapon::Show);
}

void PlayerAdditionalWeapon::OnEnable() {
    for (const auto& limb : _playerLimbs)
        if (limb) limb->VisibleBecame.Subscribe(this, &PlayerAdditionalWeapon::OnVisibleBecame);
}

void PlayerAdditionalWeapon::OnDisable() {
    for (const auto& limb : _playerLimbs)
        if (limb) limb->VisibleBecame.Unsubscribe(this, &PlayerAdditionalWeapon::OnVisibleBecame);
}

void PlayerAdditionalWeapon::Show() {
    if (_weapon) _weapon->SetActive(true);
}

void PlayerAdditionalWeapon::Awake() {
    const KeyValueStore& store = GetEngine().Get<KeyValueStore>();
    // One selected limb is enough: the search ends there, so ViewEnabled is raised once however
    // many match.
    for (const auto& limb : _playerLimbs)
        if (limb && limb->Limb() && limb->Limb()->IsSelect(store)) {
            _isVisible = true;
            ViewEnabled.Raise();
            return;
        }
    if (!_isVisible && _weapon) _weapon->SetActive(false);
}

void PlayerAdditionalWeapon::OnVisibleBecame() {
    _isVisible = true;
    ViewEnabled.Raise();
}

}  // namespace lf
