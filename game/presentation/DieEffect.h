#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflection/TemplateRef.h"
#include "engine/reflection/TypeRegistry.h"

namespace lf {

class IDamageable;

// A burst at an authored point when the damageable on this object dies. The
// copy stands on its own, so it outlives the dying object's deactivation.
class DieEffect : public Behaviour {
public:
    void Fields(FieldVisitor& f) override;
    std::string Check() const override;
    std::string MissingReference() const override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnDied(IDamageable& damageable);

    TemplateRef _dieEffect;
    Ref<Transform> _point;
    Ref<IDamageable> _damageable;
};

}  // namespace lf
