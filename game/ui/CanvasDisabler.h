#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace lf {

class GameObject;
class Monster;
class Player;
class Transform;

// Hides the run canvas once the robot is prepared for the fight.
class CanvasDisabler : public Behaviour {
public:
    void Fields(FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPrepeared(Transform& targetPoint, Monster& monster, bool isAiming);

    Ref<Player> _player;
    Ref<GameObject> _canvas;
};

}  // namespace lf
