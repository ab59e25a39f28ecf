#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/reflection/TypeRegistry.h"

namespace lf {

// The robot's blow trigger: keeps the time between blows and announces each
// blow with the animation speed to play it at.
class Attacker : public Behaviour {
public:
    void Fields(FieldVisitor& f) override;
    static void Operations(OperationList<Attacker>& ops);
    void Update() override;

    // A refused blow leaves the cooldown running.
    void Attack(bool isFight);
    void Reload();

    // Payload: the animation speed of the blow.
    Event<float> Attacked;

private:
    float _defaulttAnimatorSpeed = 1.15f;
    float _fightAnimatorSpeed = 1;
    float _cooldownTime = 0;
    float _attackTimer = 0;
};

}  // namespace lf
