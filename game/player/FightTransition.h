#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/player/Transition.h"

namespace lf {

class FighterMover;
class Monster;
class Player;
class Transform;

// Raised when the robot is sent to its fight position; it hands the
// position and the monster to the fight approach.
class FightTransition final : public Transition {
public:
    void Fields(FieldVisitor& f) override;
    std::string MissingReference() const override;
    void Awake() override;

private:
    void Subscribe() override;
    void Unsubscribe() override;
    void OnPrepeared(Transform& targetPoint, Monster& monster, bool isAiming);

    Ref<FighterMover> _fighterMover;
    Ref<Player> _player;
};

}  // namespace lf
