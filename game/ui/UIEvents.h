#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventList.h"

namespace lf {

class Game;

// Relays the level's events to designer-bound lists: what the start, win
// and loss screens and the tutorial overlays show or hide is bound in the
// scene. The win lists wait a moment; everything else runs at once.
class UIEvents : public Behaviour {
public:
    void Fields(FieldVisitor& f) override;
    std::string Check() const override;

    // Subscribes in the level's order, then reports the garage menu.
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLevelStarted();
    void OnLevelWon();
    void OnLevelLost();
    void OnRocketTutorialStarted();
    void OnRocketTutorialEnded();
    void OnGrenadeTutorialStarted();
    void OnGrenadeTutorialEnded();
    void OnAimTutorialStarted();
    void OnAimTutorialEnded();
    Routine ShowWinPanel();

    Ref<Game> _game;
    EventList _onLevelStarted;
    EventList _onGameWon;
    EventList _onGameLost;
    EventList _onRocketTutorialStarted;
    EventList _onRocketTutorialEnded;
    EventList _onGrenadeTutorialStarted;
    EventList _onGrenadeTutorialEnded;
    EventList _onAimTutorialStarted;
    EventList _onAimTutorialEnded;
    float _delayTimeBeforeWinPanel = 0;
};

}  // namespace lf
