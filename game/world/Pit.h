#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/reflection/TemplateRef.h"

namespace lf {

// Water beside the track: the robot that walks in falls and dies after its
// own delay.
class Pit : public Behaviour {
public:
    void Fields(FieldVisitor& f) override;
    std::string MissingReference() const override;

    void OnTriggerEnter(Collider& other) override;

private:
    TemplateRef _waterSplashEffect;
};

}  // namespace lf
