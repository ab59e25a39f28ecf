#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/player/IMover.h"
#include "game/player/State.h"

namespace lf {

class Monster;
class MoverOptions;
class Player;
class Transform;

// Walking to the robot's place in the arena over a fixed time while the
// model keeps facing the monster.
class FighterMover final : public State, public IMover {
public:
    void Fields(FieldVisitor& f) override;
    std::string MissingReference() const override;
    void Awake() override;
    void Update() override;

    // Takes the monster's aim point and the fight position and starts the
    // walk, which runs from here even before the state is current.
    void Init(Transform& targetPoint, Monster& monster);
    // Starts the walk again.
    void Move() override;
    // One turn of the model toward the point, about the vertical only.
    void LookAtTarget(const Vector3& target) override;

private:
    Routine MoveToTargetPoint(float duration);

    float _moveToTargetPointTime = 0;
    Ref<Player> _player;
    Ref<MoverOptions> _moverOptions;
    Vector3 _monsterPosition;
    Vector3 _targetFightPosition;
};

}  // namespace lf
