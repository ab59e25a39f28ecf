/*
 * Ties a Transition to the death of the Player on its own object, using the base class's Subscribe
 * and Unsubscribe hooks.
 */
#pragma once

#include "engine/core/Ref.h"
#include "game/player/Transition.h"

namespace lf {

class IDamageable;
class Player;

// Raised when the robot dies.
class DieTransition final : public Transition {
public:
    void Awake() override;

private:
    void Subscribe() override;
    void Unsubscribe() override;
    void OnDied(IDamageable& damageable);

    Ref<Player> _player;
};

}  // namespace lf
