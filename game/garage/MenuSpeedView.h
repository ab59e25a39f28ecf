#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace lf {

class Player;
class Text;

// Shows the robot's speed.
class MenuSpeedView : public Behaviour {
public:
    void Fields(FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnChanged(int value);

    Ref<Player> _player;
    Ref<Text> _speedText;
};

}  // namespace lf
