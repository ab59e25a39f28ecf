#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/player/IMover.h"
#include "game/player/State.h"

namespace lf {

class Attacker;
class ITarget;
class MoverOptions;
class Player;
class TargetDetector;

// Closing in: while something blocks the way the robot halts, asks target
// detection for an enemy, turns its model toward it, walks up to striking
// range and strikes. With nothing near it walks on.
class AttackMover final : public State, public IMover {
public:
    void Fields(FieldVisitor& f) override;
    std::string MissingReference() const override;
    void Awake() override;
    void Update() override;

    // One approach step toward the target, stopping at striking range.
    void Move() override;
    // Yaws the model toward the point at the legs' look speed.
    void LookAtTarget(const Vector3& target) override;

    ITarget* Target() const { return _target.Get(); }

private:
    void Attack();
    void StartMoving();
    void StopMoving();
    float DistanceToTarget() const;

    Ref<Attacker> _attacker;
    Ref<TargetDetector> _targetDetector;
    Ref<Player> _player;
    Ref<MoverOptions> _moverOptions;
    bool _isMoving = true;
    Ref<ITarget> _target;
};

}  // namespace lf
