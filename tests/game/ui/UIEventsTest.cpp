/*
 * Checks the relay that turns the events of a Game into lists of calls set up in the scene. The
 * tests drive the game or the player, then read marker objects that those lists switch on or off.
 * The start and loss lists have to run while the event is being raised, and the win list only
 * after its delay. Disabling the relay has to stop both its lists and a win that is still waiting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/core/Game.h"
#include "game/core/LevelFixture.h"
#include "game/player/Player.h"

namespace lf {
namespace {

// Each list of the relay switches one marker object on, so the test sees
// which lists ran and when.
const char* const RELAY_SCENE = R"({"objects": [
  {"id": "game", "name": "Game", "components": [
     {"type": "Game", "_player": {"object": "robot"}}]},
  {"id": "robot", "name": "Robot", "components": [{"type": "Player"}]},
  {"id": "started", "name": "Started", "active": false},
  {"id": "won", "name": "Won", "active": false},
  {"id": "lost", "name": "Lost", "active": false},
  {"id": "rocket", "name": "Rocket", "active": false},
  {"id": "grenade", "name": "Grenade", "active": false},
  {"id": "aim", "name": "Aim", "active": false},
  {"id": "relay", "name": "Relay", "components": [
     {"type": "UIEvents", "_game": {"object": "game"}, "_delayTimeBeforeWinPanel": 1,
      "_onLevelStarted": {"calls": [{"object": {"object": "started"}, "setActive": true}]},
      "_onGameWon": {"calls": [{"object": {"object": "won"}, "setActive": true}]},
      "_onGameLost": {"calls": [{"object": {"object": "lost"}, "setActive": true}]},
      "_onRocketTutorialStarted": {"calls": [{"object": {"object": "rocket"}, "setActive": true}]},
      "_onRocketTutorialEnded": {"calls": [{"object": {"object": "rocket"}, "setActive": false}]},
      "_onGrenadeTutorialStarted": {"calls": [{"object": {"object": "grenade"}, "setActive": true}]},
      "_onGrenadeTutorialEnded": {"calls": [{"object": {"object": "grenade"}, "setActive": false}]},
      "_onAimTutorialStarted": {"calls": [{"object": {"object": "aim"}, "setActive": true}]},
      "_onAimTutorialEnded": {"calls": [{"object": {"object": "aim"}, "setActive": false}]}}]}
]})";

class UIEventsTest : public test::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        Open(RELAY_SCENE);
        game = &Find<Game>("Game");
    }
    // The markers start inactive, so this depends on Find returning inactive objects too. A
    // misspelt name would dereference null.
    bool Shown(const char* name) { return engine->ActiveScene()->Find(name)->ActiveSelf(); }

    Game* game = nullptr;
};

TEST_F(UIEventsTest, EnablingTheRelayReportsTheMenu) {
    int menus = 0;
    // The subscription comes after the scene has opened, so only the relay's second enabling,
    // below, is counted.
    game->LevelMainMenu.Subscribe([&] { ++menus; });
    GameObject& relay = *engine->ActiveScene()->Find("Relay");
    relay.SetActive(false);
    relay.SetActive(true);
    EXPECT_EQ(menus, 1);
}

TEST_F(UIEventsTest, TheStartListRunsInsideLevelStarted) {
    // This subscriber is added after the scene is up and must already find the marker on. The
    // check after StartLevel is still needed, because a handler that is never called checks
    // nothing.
    game->LevelStarted.Subscribe([this] { EXPECT_TRUE(Shown("Started")); });
    game->StartLevel();
    EXPECT_TRUE(Shown("Started"));
}

TEST_F(UIEventsTest, TheWinListsWaitForTheirDelayNeverRunningInsideLevelWon) {
    game->LevelWon.Subscribe([this] { EXPECT_FALSE(Shown("Won")); });
    game->WinGame();
    EXPECT_FALSE(Shown("Won"));
    Frames(3);  // 0.75 s of 1
    EXPECT_FALSE(Shown("Won"));
    // The fourth quarter-second frame brings the wait to 1 s, the value of
    // _delayTimeBeforeWinPanel.
    Frames(1);
    EXPECT_TRUE(Shown("Won"));
}

TEST_F(UIEventsTest, TheLossListsRunInsideLevelLostBeforeLaterSubscribers) {
    bool seen = false;
    game->LevelLost.Subscribe([&] { seen = Shown("Lost"); });
    // The loss comes from the player's death, not from LoseGame, so the link from the scene's
    // _player to the game is covered as well. The flag starts false, so the test also fails if
    // LevelLost is never raised.
    Find<Player>("Robot").Die();
    EXPECT_TRUE(seen);
}

TEST_F(UIEventsTest, EachTutorialPairShowsAndHidesItsOverlay) {
    // The states are gathered in order and compared once, so a failure prints the whole sequence.
    // Each overlay starts hidden, so every true must come from its start call and every false from
    // its end call.
    std::vector<bool> shown;
    game->StartRocketTutorial();
    shown.push_back(Shown("Rocket"));
    game->EndRocketTutorial();
    shown.push_back(Shown("Rocket"));
    game->StartGrenadeTutorial();
    shown.push_back(Shown("Grenade"));
    game->EndGrenadeTutorial();
    shown.push_back(Shown("Grenade"));
    game->StartAimTutorial();
    shown.push_back(Shown("Aim"));
    game->EndAimTutorial();
    shown.push_back(Shown("Aim"));
    EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false, true, false}));
}

TEST_F(UIEventsTest, ADisabledRelayRunsNothingAndItsPendingWinEnds) {
    // The win is already waiting when the relay goes off; the level start and the loss come after
    // that.
    game->WinGame();
    engine->ActiveScene()->Find("Relay")->SetActive(false);
    game->StartLevel();
    game->LoseGame();
    // Eight frames are 2 s, twice the win delay, so a wait that had survived would have shown the
    // marker by now.
    Frames(8);
    EXPECT_FALSE(Shown("Started"));
    EXPECT_FALSE(Shown("Lost"));
    EXPECT_FALSE(Shown("Won"));
}

}  // namespace
}  // namespace lf
