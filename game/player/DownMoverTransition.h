#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/player/Transition.h"

namespace lf {

class Player;

// Raised when the robot falls into a pit.
class DownMoverTransition final : public Transition {
public:
    void Fields(FieldVisitor& f) override;
    std::string MissingReference() const override;

private:
    void Subscribe() override;
    void Unsubscribe() override;
    void OnFell();

    Ref<Player> _player;
};

}  // namespace lf
