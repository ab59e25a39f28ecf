#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/reflection/TemplateRef.h"
#include "engine/reflection/TypeRegistry.h"

namespace lf {

class PlayerAttackCollider;

// A burst where a blow of the robot's striking part lands.
class HitEffect : public Behaviour {
public:
    void Fields(FieldVisitor& f) override;
    std::string Check() const override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnDamaged(Vector3 position, Quaternion rotation);

    TemplateRef _hitEffect;
    Ref<PlayerAttackCollider> _playerCollider;
};

}  // namespace lf
