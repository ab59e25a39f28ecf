#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/player/Transition.h"

namespace lf {

class DownMover;
class Player;

// Raised when the robot lands after a drop or moves on again.
class MoveTransition final : public Transition {
public:
    void Fields(FieldVisitor& f) override;
    std::string MissingReference() const override;
    void Awake() override;

private:
    void Subscribe() override;
    void Unsubscribe() override;
    void OnMoved();

    Ref<Player> _player;
    Ref<DownMover> _downMover;
};

}  // namespace lf
