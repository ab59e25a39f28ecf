#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/reflection/TemplateRef.h"

namespace lf {

// A pick-up on the track: counted by the robot's collector, and it heals
// the robot, never above the health it started the level with.
class Gear : public Behaviour {
public:
    void Fields(FieldVisitor& f) override;
    std::string MissingReference() const override;

    void OnTriggerEnter(Collider& other) override;

    // What a gear of `amount` heals a robot at `current` of `start`.
    static int HealAmount(int amount, int current, int start);

private:
    int _health = 0;
    TemplateRef _pickUpEffect;
};

}  // namespace lf
