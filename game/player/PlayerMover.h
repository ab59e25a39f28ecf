#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/player/IMover.h"
#include "game/player/State.h"

namespace lf {

class MoverOptions;
class Player;
class PlayerInput;

// Walking: forward at the legs' speed, sliding sideways between the two
// borders as the player steers, the model leaning into the turn.
class PlayerMover final : public State, public IMover {
public:
    static constexpr float _rotationAngle = 45;
    static constexpr float _tutorialMoveSpeed = 0;

    std::string MissingReference() const override;
    void Awake() override;
    void Update() override;

    void StartTutorialMove() { _isTutorial = true; }
    void EndTutorialMove() { _isTutorial = false; }

    // One walking step.
    void Move() override;
    void LookAtTarget(const Vector3& target) override;

private:
    void MoveSideways(float s);
    void ReachBorder(float border);
    void Rotate(float direction);
    float DeltaTime() const;

    Ref<MoverOptions> _moverOptions;
    Ref<Player> _player;
    Ref<PlayerInput> _input;
    bool _isTutorial = false;
};

}  // namespace lf
