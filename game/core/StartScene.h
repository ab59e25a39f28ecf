#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace lf {

class AnalyticsReporter;
class Game;
class SceneChanger;

// The boot scene's one act: report the game start, then open the scene of
// the saved level.
class StartScene : public Behaviour {
public:
    void Fields(FieldVisitor& f) override;
    void Start() override;

private:
    Ref<Game> _game;
    Ref<SceneChanger> _sceneChanger;
    Ref<AnalyticsReporter> _analyticsReporter;
};

}  // namespace lf
