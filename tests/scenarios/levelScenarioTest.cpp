// Plays level 1 headless from the garage to the win screen and on into the
// next level, and a second run into a pit, through the same taps a player
// makes. The robot is carried by hand between the hazards.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/Collider.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "game/core/Game.h"
#include "game/garage/GarageSceneFixture.h"
#include "game/world/House.h"

namespace lf {
namespace {

class LevelScenario : public test::GarageSceneFixture {
protected:
    void SetUp() override {
        // A robot with its first body: enough to start.
        Store().SetInt(RobotBuilder::BODY_ID, 0);
        Store().SetInt("Body_1Select", 1);
        Load();
        Robot().LevelStarted.Subscribe([this] { ++started; });
    }
    GameObject& Screen(const std::string& path) { return Object("LevelScreens/" + path); }
    // Frames are shorter than a physics step: three make sure one runs.
    void CarryRobotTo(Vector3 position) {
        Robot().GetTransform().SetPosition(position);
        for (int i = 0; i < 3; ++i) engine.Tick(FRAME);
    }
    void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) engine.Tick(FRAME);
    }
    House& TheHouse(const std::string& name) {
        return *Object("Finale/" + name).GetComponent<House>();
    }

    int started = 0;
};

TEST_F(LevelScenario, TheBattleButtonStartsOnceTheFinaleWinsAndNextOpensLevelTwo) {
    EXPECT_TRUE(Object("GarageCanvas").ActiveSelf());
    EXPECT_FALSE(Screen("RunScreen").ActiveSelf());

    // The garage goes away with the start, so a second tap finds nothing.
    Tap(BattleWidget());
    EXPECT_EQ(started, 1);
    EXPECT_FALSE(Object("GarageCanvas").ActiveSelf());
    EXPECT_TRUE(Screen("RunScreen").ActiveSelf());
    EXPECT_EQ(Screen("RunScreen/Caption").GetComponent<Text>()->GetText(), "Level 1");
    Tap(BattleWidget());
    EXPECT_EQ(started, 1);

    // A mine hurts by 40, then a gear heals by 20 of what was lost.
    ASSERT_EQ(Robot().Health().Value(), 100);
    CarryRobotTo({1.5f, 0, 28});
    EXPECT_EQ(Robot().Health().Value(), 60);
    EXPECT_FALSE(Object("Mine").ActiveSelf());
    CarryRobotTo({0, 0, 14});
    EXPECT_EQ(Robot().Health().Value(), 80);

    // The finale: the nearer of the two front houses, the first listed, comes first.
    CarryRobotTo({0, 0, 200});
    Slider& bar = *Screen("Countdown").GetComponent<Slider>();
    EXPECT_TRUE(bar.GetGameObject().ActiveSelf());
    EXPECT_GT(bar.Value(), 0.99f);
    EXPECT_TRUE(TheHouse("HouseLeft").GetComponent<Collider>()->Enabled());
    EXPECT_FALSE(TheHouse("HouseRight").GetComponent<Collider>()->Enabled());
    TheHouse("HouseLeft").TakeDamage(120);
    EXPECT_TRUE(TheHouse("HouseRight").GetComponent<Collider>()->Enabled());
    EXPECT_FALSE(TheHouse("HouseMiddle").GetComponent<Collider>()->Enabled());

    // Ten seconds of countdown; the level number advances with the win.
    int frames = 1;
    while (Store().GetInt(Game::CURRENT_LEVEL_ID, 1) == 1 && frames < 2000) {
        engine.Tick(FRAME);
        ++frames;
    }
    EXPECT_NEAR(frames, 601, 2);
    EXPECT_FALSE(bar.GetGameObject().ActiveSelf());
    EXPECT_FALSE(Object("Finale/HouseMiddle").ActiveSelf());

    // The win screen waits 1.5 s, then fades in.
    Seconds(1.4f);
    EXPECT_FALSE(Screen("WinScreen").ActiveSelf());
    Seconds(0.2f);
    EXPECT_TRUE(Screen("WinScreen").ActiveSelf());
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(Screen("WinScreen").GetComponent<CanvasGroup>()->Alpha(), 1);

    Tap(Screen("WinScreen/NextButton"));
    engine.Tick(FRAME);
    EXPECT_EQ(engine.Get<SceneManager>().ActiveSceneBuildIndex(), 2);
    EXPECT_EQ(Get<Game>().CurrentLevel(), 2);
    EXPECT_EQ(Screen("RunScreen/Caption").GetComponent<Text>()->GetText(), "Level");
    EXPECT_TRUE(Object("GarageCanvas").ActiveSelf());
}

TEST_F(LevelScenario, ARunIntoAPitLosesAndRestartOpensTheSameLevel) {
    Tap(BattleWidget());
    CarryRobotTo({3.5f, 0, 60});
    EXPECT_FALSE(Robot().IsDied());
    EXPECT_FALSE(Screen("LossScreen").ActiveSelf());
    Seconds(1.6f);
    EXPECT_TRUE(Robot().IsDied());
    EXPECT_TRUE(Screen("LossScreen").ActiveSelf());
    EXPECT_FALSE(Screen("RunScreen").ActiveSelf());
    Seconds(0.5f);

    Tap(Screen("LossScreen/RestartButton"));
    engine.Tick(FRAME);
    EXPECT_EQ(engine.Get<SceneManager>().ActiveSceneBuildIndex(), 1);
    EXPECT_EQ(Get<Game>().CurrentLevel(), 1);
    EXPECT_TRUE(Object("GarageCanvas").ActiveSelf());
    EXPECT_FALSE(Screen("LossScreen").ActiveSelf());
}

}  // namespace
}  // namespace lf
