#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace lf {

class Game;
class Text;

// The level caption, written once on its first frame.
class LevelView : public Behaviour {
public:
    void Fields(FieldVisitor& f) override;
    void Start() override;

private:
    static constexpr const char* _level = "Level ";

    Ref<Game> _game;
    Ref<Text> _levelText;
};

}  // namespace lf
