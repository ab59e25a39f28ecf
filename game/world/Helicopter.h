#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace lf {

class Game;

// A scenery helicopter that rises out of sight along its own up axis when
// the level starts, and is then removed.
class Helicopter : public Behaviour {
public:
    void Fields(FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLevelStarted();
    Routine Move(float duration);

    Ref<Game> _game;
    float _upDistance = 0;
    float _duration = 0;
};

}  // namespace lf
