#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/reflection/TemplateRef.h"
#include "engine/reflection/TypeRegistry.h"

namespace lf {

// A burst where something that deals damage on contact (a bullet, a blow, a
// rocket) strikes this object's collider. Other contacts leave no mark.
class DamagedEffect : public Behaviour {
public:
    void Fields(FieldVisitor& f) override;
    std::string Check() const override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    TemplateRef _damagedEffect;
};

}  // namespace lf
