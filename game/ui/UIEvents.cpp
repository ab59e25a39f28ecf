/*
 * Answers nine events of the game object by invoking lists bound in the scene. Enabling attaches
 * the handlers and then reports the main menu; disabling detaches the same nine. Eight handlers
 * invoke their list inside the event's own call, while a win starts a routine that waits first.
 * Without _game both enabling and disabling do nothing, so no list is run.
 */
#include "game/ui/UIEvents.h"

#include <utility>

#include "engine/reflection/FieldVisitor.h"
#include "engine/reflection/TypeRegistry.h"
#include "game/core/Game.h"

namespace lf {

LF_REGISTER_COMPONENT(UIEvents);

void UIEvents::Fields(FieldVisitor& f) {
    f("_game", _game);
    f("_onLevelStarted", _onLevelStarted);
    f("_onGameWon", _onGameWon);
    f("_onGameLost", _onGameLost);
    f("_onRocketTutorialStarted", _onRocketTutorialStarted);
    f("_onRocketTutorialEnded", _onRocketTutorialEnded);
    f("_onGrenadeTutorialStarted", _onGrenadeTutorialStarted);
    f("_onGrenadeTutorialEnded", _onGrenadeTutorialEnded);
    f("_onAimTutorialStarted", _onAimTutorialStarted);
    f("_onAimTutorialEnded", _onAimTutorialEnded);
    // Bounded below by zero, because the value goes straight to WaitSeconds as a duration.
    f("_delayTimeBeforeWinPanel", _delayTimeBeforeWinPanel, Min{0});
}

// Returns the first complaint found, so a second broken list shows up only once the first is
// mended. An empty string means that all nine lists passed.
std::string UIEvents::Check() const {
    // Pairs each list with its field name, so that a complaint can be traced to a field. A list
    // added to the class needs a row here as well as in Fields, or it goes unchecked.
    const std::pair<const char*, const EventList*> lists[] = {
        {"_onLevelStarted", &_onLevelStarted},
        {"_onGameWon", &_onGameWon},
        {"_onGameLost", &_onGameLost},
        {"_onRocketTutorialStarted", &_onRocketTutorialStarted},
        {"_onRocketTutorialEnded", &_onRocketTutorialEnded},
        {"_onGrenadeTutorialStarted", &_onGrenadeTutorialStarted},
        {"_onGrenadeTutorialEnded", &_onGrenadeTutorialEnded},
        {"_onAimTutorialStarted", &_onAimTutorialStarted},
        {"_onAimTutorialEnded", &_onAimTutorialEnded}};
    for (const auto& [name, list] : lists)
        if (std::string why = list->Check(name); !why.empty()) return why;
    return {};
}

// Each Subscribe needs a matching Unsubscribe in OnDisable. MainMenu is called last, so whatever
// it raises finds the handlers already in place.
void UIEvents::OnEnable() {
    if (!_game) return;
    _game->LevelStarted.Subscribe(this, &UIEvents::OnLevelStarted);
    _game->LevelWon.Subscribe(this, &UIEvents::OnLevelWon);
    _game->LevelLost.Subscribe(this, &UIEvents::OnLevelLost);
    _game->RocketTutorialStarted.Subscribe(this, &UIEvents::OnRocketTutorialStarted);
    _game->RocketTutorialEnded.Subscribe(this, &UIEvents::OnRocketTutorialEnded);
    _game->GrenadeTutorialStarted.Subscribe(this, &UIEvents::OnGrenadeTutorialStarted);
    _game->GrenadeTutorialEnded.Subscribe(this, &UIEvents::OnGrenadeTutorialEnded);
    _game->AimTutorialStarted.Subscribe(this, &UIEvents::OnAimTutorialStarted);
    _game->AimTutorialEnded.Subscribe(this, &UIEvents::OnAimTutorialEnded);
    // The relay is enabled as the level opens on the garage menu: this is
    // how the menu's opening is reported.
    _game->MainMenu();
}

// Mirrors OnEnable pair by pair; a handler left out here would stay attached while the relay is
// disabled.
void UIEvents::OnDisable() {
    if (!_game) return;
    _game->LevelStarted.Unsubscribe(this, &UIEvents::OnLevelStarted);
    _game->LevelWon.Unsubscribe(this, &UIEvents::OnLevelWon);
    _game->LevelLost.Unsubscribe(this, &UIEvents::OnLevelLost);
    _game->RocketTutorialStarted.Unsubscribe(this, &UIEvents::OnRocketTutorialStarted);
    _game->RocketTutorialEnded.Unsubscribe(this, &UIEvents::OnRocketTutorialEnded);
    _game->GrenadeTutorialStarted.Unsubscribe(this, &UIEvents::OnGrenadeTutorialStarted);
    _game->GrenadeTutorialEnded.Unsubscribe(this, &UIEvents::OnGrenadeTutorialEnded);
    _game->AimTutorialStarted.Unsubscribe(this, &UIEvents::OnAimTutorialStarted);
    _game->AimTutorialEnded.Unsubscribe(this, &UIEvents::OnAimTutorialEnded);
}

void UIEvents::OnLevelStarted() { _onLevelStarted.Invoke(); }

// Starts the wait and returns, so the code that raised LevelWon is not held up by the delay.
void UIEvents::OnLevelWon() { StartRoutine(ShowWinPanel()); }

void UIEvents::OnLevelLost() { _onGameLost.Invoke(); }

void UIEvents::OnRocketTutorialStarted() { _onRocketTutorialStarted.Invoke(); }

void UIEvents::OnRocketTutorialEnded() { _onRocketTutorialEnded.Invoke(); }

void UIEvents::OnGrenadeTutorialStarted() { _onGrenadeTutorialStarted.Invoke(); }

void UIEvents::OnGrenadeTutorialEnded() { _onGrenadeTutorialEnded.Invoke(); }

void UIEvents::OnAimTutorialStarted() { _onAimTutorialStarted.Invoke(); }

void UIEvents::OnAimTutorialEnded() { _onAimTutorialEnded.Invoke(); }

// Suspends instead of blocking: with a delay of 1.5 the win list runs about 1.5 seconds after the
// win, by the clock WaitSeconds uses.
Routine UIEvents::ShowWinPanel() {
    co_await WaitSeconds(_delayTimeBeforeWinPanel);
    _onGameWon.Invoke();
}

}  // namespace lf
