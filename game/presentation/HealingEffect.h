#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflection/TemplateRef.h"
#include "engine/reflection/TypeRegistry.h"

namespace lf {

class Player;

// A burst under the robot's spawn point each time its health is healed; as a
// child of the point it travels with the robot.
class HealingEffect : public Behaviour {
public:
    void Fields(FieldVisitor& f) override;
    std::string Check() const override;
    std::string MissingReference() const override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnHealed();

    TemplateRef _healingEffect;
    Ref<Transform> _spawnPoint;
    Ref<Player> _player;
};

}  // namespace lf
