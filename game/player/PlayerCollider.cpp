/*
 * Waits for the Died event of the player on the same object and then disables the collider found
 * beside it; nothing here enables it again.
 */
#include "game/player/PlayerCollider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/player/Player.h"

namespace lf {

LF_REGISTER_COMPONENT(PlayerCollider);

void PlayerCollider::Awake() {
    _player = GetComponent<Player>();
    _collider = GetComponent<Collider>();
}

void PlayerCollider::OnEnable() {
    if (_player) _player->Died.Subscribe(this, &PlayerCollider::OnDied);
}

void PlayerCollider::OnDisable() {
    if (_player) _player->Died.Unsubscribe(this, &PlayerCollider::OnDied);
}

void PlayerCollider::OnDied(IDamageable&) {
    // Died can arrive more than once; disabling twice changes nothing.
    if (_collider) _collider->SetEnabled(false);
}

}  // namespace lf
