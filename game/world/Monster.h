#pragma once

#include <string>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/reflection/TypeRegistry.h"
#include "game/player/Health.h"
#include "game/player/IAward.h"
#include "game/player/IDamageable.h"
#include "game/player/ITarget.h"

namespace lf {

class GameObject;
class Player;
class Transform;

// The boss: hidden until the fight, attacks from its animation, and either
// wins or dies, moves off and leaves the arena. Its award is paid only when
// the death animation has ended and the monster is gone.
class Monster : public Behaviour, public ITarget, public IDamageable, public IAward {
public:
    void Fields(FieldVisitor& f) override;
    std::string MissingReference() const override;
    static void Operations(OperationList<Monster>& ops);
    void Start() override;

    int Award() const override { return _award; }
    lf::Health& Health() override { return _health; }
    const lf::Health& Health() const { return _health; }
    bool IsDied() const override { return _health.Value() <= 0; }
    Vector3 Position() const override;

    Event<> Won;
    Event<> AttackStarted;
    Event<> Attacked;
    Event<> AttackStopped;
    Event<> Disabled;

    // Shows the model and raises AttackStarted; the robot is not used.
    void Fight(Player& player);
    // Called by the attack clip at the blow and at its end.
    void Attack();
    void StopAttack();
    void Win();
    void EnableModel();
    // A monster already dead takes no more hits.
    void TakeDamage(int damage) override;
    void Die() override;
    // Called by the death clip at its end: Died, then the object goes.
    void DsableMonster();

protected:
    // The monster's timed moves toward a point's current position, with
    // progress from the curve, or even speed without one.
    Routine Glide(Ref<Transform> point, float duration, const AnimationCurve* curve);

private:
    void DisableModel();
    Routine MoveToDiePoint(float duration);

    lf::Health _health;
    int _award = 0;
    Ref<GameObject> _model;
    float _offsetY = 0;
    float _moveToDiePointTime = 0.25f;
    AnimationCurve _moveAnimation;
    Ref<Transform> _targetDiePoint;
};

}  // namespace lf
