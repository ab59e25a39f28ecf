#include "game/player/PlayerCollider.h"

#include "engine/core/GameObject.h"
#include "game/player/Player.h"

namespace lf {

LF_REGISTER_COMPONENT(PlayerCollider);

void PlayerCollider::Awake() { _player = GetComponent<Player>(); }

void PlayerCollider::OnEnable() {
    if (_player) _player->Died.Subscribe(this, &PlayerCollider::OnDied);
}

void PlayerCollider::OnDisable() {
    if (_player) _player->Died.Unsubscribe(this, &PlayerCollider::OnDied);
}

void PlayerCollider::OnDied(IDamageable&) {}

}  // namespace lf
