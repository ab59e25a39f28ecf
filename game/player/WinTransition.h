#pragma once

#include "engine/core/Ref.h"
#include "game/player/Transition.h"

namespace lf {

class Player;

// Raised when the robot wins the level.
class WinTransition final : public Transition {
public:
    void Awake() override;

private:
    void Subscribe() override;
    void Unsubscribe() override;
    void OnWon();

    Ref<Player> _player;
};

}  // namespace lf
