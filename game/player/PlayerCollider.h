#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace lf {

class Collider;
class IDamageable;
class Player;

// Switches the robot's collider off when it dies, so nothing touches it any more.
class PlayerCollider : public Behaviour {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnDied(IDamageable& damageable);

    Ref<Player> _player;
    Ref<Collider> _collider;
};

}  // namespace lf
