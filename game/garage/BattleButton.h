#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/TypeRegistry.h"

namespace lf {

class Button;
class RobotBuilder;

// Keeps the level-start button unusable until the robot wears a body. What a
// click does is bound in the scene.
class BattleButton : public Behaviour {
public:
    void Fields(FieldVisitor& f) override;
    static void Operations(OperationList<BattleButton>& ops);

    void OnEnable() override;
    void OnDisable() override;

    void Lock();
    void Unock();

private:
    Ref<RobotBuilder> _robotBuilder;
    Ref<Button> _button;
};

}  // namespace lf
