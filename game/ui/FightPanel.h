#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace lf {

class Button;
class Game;
class GameObject;

// The ground fight's panel: shown when a fight with a walking monster
// starts (the rocket button gives way to it), hidden when the fight is won.
class FightPanel : public Behaviour {
public:
    void Fields(FieldVisitor& f) override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnFought(bool isFlyMonster);
    void OnFoughtWon();

    Ref<Game> _game;
    Ref<Button> _rocketLauncherButton;
    Ref<GameObject> _tutorialPanel;
};

}  // namespace lf
