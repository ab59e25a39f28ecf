/*
 * Drives a Game component in a loaded level scene and checks the saved level, the play clock, the
 * global time scale and the events it raises. Many tests subscribe lambdas that append to the
 * shared `calls` list and then compare the whole list, so both order and repeats count. Time moves
 * only through Frames, at 0.25 s a tick. Scene changes asked for by Game take effect on a later
 * tick, which is why those tests run one frame before looking at the active scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/reflection/TypeRegistry.h"
#include "game/core/Game.h"
#include "game/core/LevelFixture.h"
#include "game/player/Player.h"

namespace lf {
namespace {

class GameTest : public test::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        Open(test::LEVEL_SCENE);
        game = &Find<Game>("Game");
        player = &Find<Player>("Robot");
    }
    // Both pointers belong to the scene opened in SetUp; a test that opens another scene has to
    // look its objects up again.
    Game* game = nullptr;
    Player* player = nullptr;
    std::vector<std::string> calls;
};

// With nothing stored the level is 1, and each win writes the next number.
TEST_F(GameTest, FreshInstallPlaysLevelOneAndAWinWritesTwo) {
    EXPECT_EQ(game->CurrentLevel(), 1);
    game->WinGame();
    EXPECT_EQ(Store().GetInt("CurrentLevelID", 0), 2);
    game->WinGame();
    EXPECT_EQ(game->CurrentLevel(), 3);
}

// The store is advanced only after the subscribers have run. If it were written first, they would
// read 42, and a listener such as the analytics reporter would name the wrong level.
TEST_F(GameTest, LevelWonSubscribersReadTheLevelJustWon) {
    Store().SetInt("CurrentLevelID", 41);
    game->LevelWon.Subscribe([this] { calls.push_back(std::to_string(game->CurrentLevel())); });
    game->LevelWon.Subscribe([this] { calls.push_back(std::to_string(game->CurrentLevel())); });
    game->WinGame();
    calls.push_back(std::to_string(game->CurrentLevel()));
    EXPECT_EQ(calls, (std::vector<std::string>{"41", "41", "42"}));
}

// Other code writes this key too, so a value cached in Game would go stale.
TEST_F(GameTest, CurrentLevelIsReadFromTheStoreEveryTime) {
    Store().SetInt("CurrentLevelID", 7);
    EXPECT_EQ(game->CurrentLevel(), 7);
    Store().SetInt("CurrentLevelID", 9);
    EXPECT_EQ(game->CurrentLevel(), 9);
}

// The robot's start fixes its starting health at the 90 it holds by then. Its event comes first,
// so LevelStarted subscribers find a robot that is already running.
TEST_F(GameTest, StartLevelPlaysStartsTheRobotThenRaises) {
    player->Health().AddHealth(90);
    player->LevelStarted.Subscribe([this] { calls.push_back("robot started"); });
    game->LevelStarted.Subscribe([this] { calls.push_back("level started"); });
    game->StartLevel();
    EXPECT_EQ(player->Health().StartValue(), 90);
    EXPECT_EQ(calls, (std::vector<std::string>{"robot started", "level started"}));
}

// A null robot ends StartLevel early without a crash and without the event.
TEST_F(GameTest, StartLevelWithoutItsRobotRaisesNothing) {
    Open(R"({"objects": [{"name": "Lone", "components": [{"type": "Game", "_player": null}]}]})",
         "scenes/lone.json");
    Game& lone = Find<Game>("Lone");
    lone.LevelStarted.Subscribe([this] { calls.push_back("level started"); });
    lone.StartLevel();
    EXPECT_TRUE(calls.empty());
}

TEST_F(GameTest, SpentTimeTruncatesAndStopsAfterAWin) {
    game->StartLevel();
    // 0.25 is exact in binary, so the sums carry no rounding: 7 frames give 1.75, cut to 1, and
    // the eighth reaches exactly 2.
    Frames(7);  // 1.75 s
    EXPECT_EQ(game->SpentTime(), 1);
    Frames(1);
    EXPECT_EQ(game->SpentTime(), 2);
    game->WinGame();
    Frames(10);
    EXPECT_EQ(game->SpentTime(), 2);
}

TEST_F(GameTest, SpentTimeDoesNotRunBeforeTheStart) {
    Frames(10);
    EXPECT_EQ(game->SpentTime(), 0);
}

// The clock counts scaled time. At half speed a frame adds 0.125 s, so 7 frames give 0.875 and the
// eighth gives 1. Back at full speed, 4 frames add the second second.
TEST_F(GameTest, SpentTimeRunsAtHalfSpeedDuringATutorial) {
    game->StartLevel();
    game->StartRocketTutorial();
    Frames(7);  // 0.875 s of game time
    EXPECT_EQ(game->SpentTime(), 0);
    Frames(1);
    EXPECT_EQ(game->SpentTime(), 1);
    game->EndRocketTutorial();
    Frames(4);
    EXPECT_EQ(game->SpentTime(), 2);
}

// The first hit exceeds the 10 health and kills; damage to the dead robot and a direct Die each
// raise the loss again, so subscribers must cope with repeats. The clock keeps the 1 s from before
// the first death.
TEST_F(GameTest, EveryRobotDeathLosesTheLevelAndStopsTheClock) {
    game->LevelLost.Subscribe([this] { calls.push_back("lost"); });
    player->Health().AddHealth(10);
    game->StartLevel();
    Frames(4);
    player->TakeDamage(15);
    Frames(4);
    player->TakeDamage(1);
    player->Die();
    EXPECT_EQ(calls, (std::vector<std::string>{"lost", "lost", "lost"}));
    EXPECT_EQ(game->SpentTime(), 1);
}

TEST_F(GameTest, LoseGameLosesWithoutADeath) {
    game->LevelLost.Subscribe([this] { calls.push_back("lost"); });
    game->StartLevel();
    game->LoseGame();
    // These 2 s pass after the loss and must not be counted.
    Frames(8);
    EXPECT_EQ(calls, (std::vector<std::string>{"lost"}));
    EXPECT_EQ(game->SpentTime(), 0);
}

// Two deaths give one loss: the first falls while Game is disabled, and enabling it again restores
// a single subscription, not two.
TEST_F(GameTest, ADisabledGameNoLongerHearsTheRobot) {
    game->LevelLost.Subscribe([this] { calls.push_back("lost"); });
    game->SetEnabled(false);
    player->Die();
    game->SetEnabled(true);
    player->Die();
    EXPECT_EQ(calls, (std::vector<std::string>{"lost"}));
}

TEST_F(GameTest, TutorialsSwitchTheGlobalTimeScale) {
    // Builds a subscriber that records the time scale at the moment of the event, which shows that
    // the scale is switched before the event is raised. to_string gives six decimals, so the first
    // three characters turn 0.500000 into 0.5.
    auto note = [this](const char* name) {
        return [this, name] {
            calls.push_back(std::string(name) + " " +
                            std::to_string(engine->GetTime().TimeScale()).substr(0, 3));
        };
    };
    game->RocketTutorialStarted.Subscribe(note("rocket started"));
    game->RocketTutorialEnded.Subscribe(note("rocket ended"));
    game->GrenadeTutorialStarted.Subscribe(note("grenade started"));
    game->GrenadeTutorialEnded.Subscribe(note("grenade ended"));
    game->AimTutorialStarted.Subscribe(note("aim started"));
    game->AimTutorialEnded.Subscribe(note("aim ended"));
    game->StartRocketTutorial();
    game->EndRocketTutorial();
    game->StartGrenadeTutorial();
    // Aim runs inside the grenade tutorial and leaves the scale at 0.5 on both its start and its
    // end.
    game->StartAimTutorial();
    game->EndAimTutorial();
    game->EndGrenadeTutorial();
    // 0.7 is neither normal nor tutorial speed, so any write by the aim tutorial would show.
    engine->GetTime().SetTimeScale(0.7f);
    game->StartAimTutorial();
    EXPECT_EQ(calls,
              (std::vector<std::string>{"rocket started 0.5", "rocket ended 1.0",
                                        "grenade started 0.5", "aim started 0.5", "aim ended 0.5",
                                        "grenade ended 1.0", "aim started 0.7"}));
}

// The scale belongs to the engine, not the scene, so a restart in mid-tutorial keeps the game at
// half speed.
TEST_F(GameTest, TimeScaleSurvivesASceneLoad) {
    game->StartGrenadeTutorial();
    game->RestartLevel();
    Frames(1);
    EXPECT_FLOAT_EQ(engine->GetTime().TimeScale(), 0.5f);
}

TEST_F(GameTest, FightEvents) {
    std::vector<bool> flies;
    game->Fought.Subscribe([&](bool f) { flies.push_back(f); });
    game->FoughtWon.Subscribe([this] { calls.push_back("won"); });
    game->LevelMainMenu.Subscribe([this] { calls.push_back("menu"); });
    game->Fight(true);
    game->Fight(false);
    game->WinInBattle();
    game->MainMenu();
    EXPECT_EQ(flies, (std::vector<bool>{true, false}));
    EXPECT_EQ(calls, (std::vector<std::string>{"won", "menu"}));
}

TEST_F(GameTest, RestartRaisesWhileTheOldSceneIsOpenThenReloadsTheLevel) {
    Store().SetInt("CurrentLevelID", 13);
    Scene* old = engine->ActiveScene();
    // Checked inside the subscriber, because the old scene is replaced soon afterwards.
    game->LevelRestart.Subscribe([&] { EXPECT_EQ(engine->ActiveScene(), old); });
    game->RestartLevel();
    Frames(1);
    // Level 13 lies past the 10 authored ones and wraps into the band 4 to 10: 4 + (13 - 4) % 7 =
    // 6.
    EXPECT_EQ(ActiveIndex(), 6);
}

TEST_F(GameTest, NextLevelOpensTheLevelAfterTheWin) {
    Store().SetInt("CurrentLevelID", 10);
    game->WinGame();
    game->NextLevel();
    Frames(1);
    // The win stores 11, the first level past the end, and 4 + (11 - 4) % 7 = 4 is the start of
    // the band.
    EXPECT_EQ(ActiveIndex(), 4);
}

TEST_F(GameTest, AsksForSixtyFramesPerSecond) {
    Frames(1);
    EXPECT_EQ(engine->GetTime().TargetFrameRate(), 60);
}

// Designer lists reach these methods by registered name, so renaming one breaks scenes that call
// it. Fight is only looked up for its argument kind and not called.
TEST_F(GameTest, DesignerListsCallStartLevel) {
    const Operation* start = TypeRegistry::Global().FindOperation(*game, "StartLevel");
    ASSERT_NE(start, nullptr);
    game->LevelStarted.Subscribe([this] { calls.push_back("started"); });
    start->call(*game, {});
    const Operation* fight = TypeRegistry::Global().FindOperation(*game, "Fight");
    ASSERT_NE(fight, nullptr);
    EXPECT_EQ(fight->arg, ArgKind::Bool);
    EXPECT_EQ(calls, (std::vector<std::string>{"started"}));
}

}  // namespace
}  // namespace lf
