#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace lf {

class Button;
class Game;

// The win screen's button: opens the level the win has already advanced to.
class NextLevelButton : public Behaviour {
public:
    void Fields(FieldVisitor& f) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnClick();

    Ref<Game> _game;
    Ref<Button> _button;
};

}  // namespace lf
