/*
 * Checks when the health bars appear, what they show and when they go. BarsScene adds a fight
 * screen with two bars and a separate bar for the robot to the common fight scene; the fixture
 * opens it and StartFight brings the robot into the running fight. The tests then change health
 * directly and compare each slider's value and active flag after a set number of ticks. A bar's
 * value trails the real health, so the two are checked apart.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "game/world/MonsterFixture.h"

namespace lf {
namespace {

// The fight scene with the fight screen and a health bar under the robot.
std::string BarsScene() {
    // Works on a copy, so the shared scene text stays as it is for other tests.
    std::string s = test::FIGHT_SCENE;
    const std::string bars = R"(
  {"id": "screen", "name": "Screen", "components": [
     {"type": "Canvas"},
     {"type": "FightUI", "_speed": 5, "_startDelayTime": 1, "_game": {"object": "game", "component": "Game"},
      "_playerSlider": {"object": "player_bar", "component": "Slider"},
      "_monsterSlider": {"object": "monster_bar", "component": "Slider"},
      "_player": {"object": "robot", "component": "Player"},
      "_monster": {"object": "godzilla", "component": "Godzilla"}}],
   "children": [
     {"id": "player_bar", "name": "PlayerBar", "components": [{"type": "RectTransform"}, {"type": "Slider"}]},
     {"id": "monster_bar", "name": "MonsterBar", "components": [{"type": "RectTransform"}, {"type": "Slider"}]},
     {"id": "robot_bar", "name": "RobotBar", "components": [{"type": "RectTransform"}, {"type": "Slider"}]}]},)";
    // The new objects go in front of the existing ones, right after the opening bracket, which is
    // why the added text ends in a comma.
    s.insert(s.find('[') + 1, bars);
    const std::string collider = R"({"type": "PlayerCollider"})";
    // Hangs the HealthView on the object that already has the PlayerCollider. The search text must
    // match the scene letter for letter: if it is not found, replace throws std::out_of_range.
    s.replace(s.find(collider), collider.size(),
              collider + R"(, {"type": "HealthView", "_duration": 5, "_startDelayTime": 0.5,
                 "_game": {"object": "game", "component": "Game"},
                 "_slider": {"object": "robot_bar", "component": "Slider"}})");
    return s;
}

class HealthBarsTest : public test::MonsterFixture {
protected:
    void SetUp() override {
        MonsterFixture::SetUp();
        OpenFight(BarsScene());
    }
    // Finds a bar while it is hidden as well; the tests read values before a bar has come up and
    // after it has gone.
    Slider& Bar(const std::string& name) { return Find<Slider>("Screen/" + name); }
    bool Shown(const std::string& name) { return Object("Screen/" + name).ActiveSelf(); }
    // Waits for the monster's model to appear, not for a fixed number of ticks, so the tests that
    // use it don't depend on the length of the fight's delay.
    void StartFight() {
        game->StartLevel();
        Object("Robot").GetTransform().SetPosition({0, 0, 0});
        ASSERT_TRUE(TicksUntil([&] { return Object("Godzilla/Model").ActiveSelf(); }));
    }
};

// The robot has 60 health when the fight is announced, but its bar is filled with the start value
// 100 while still hidden. The screen's delay is 1 second: hidden after 1 tick, shown after 61.
// After 181 ticks the fight has begun and the real health has caught up with the bar.
TEST_F(HealthBarsTest, TheFightBarsStartFullAndShowAfterTheirDelay) {
    EXPECT_FALSE(Shown("PlayerBar"));
    EXPECT_FALSE(Shown("MonsterBar"));
    game->StartLevel();
    robot->TakeDamage(40);
    Object("Robot").GetTransform().SetPosition({0, 0, 0});
    Ticks(1);
    // Filled with the start values at the announcement, the robot's hurt or not.
    EXPECT_EQ(Bar("PlayerBar").MaxValue(), 100);
    EXPECT_EQ(Bar("PlayerBar").Value(), 100);
    EXPECT_EQ(Bar("MonsterBar").MaxValue(), 100);
    EXPECT_EQ(Bar("MonsterBar").Value(), 100);
    EXPECT_FALSE(Shown("PlayerBar"));
    Ticks(60);
    EXPECT_TRUE(Shown("PlayerBar"));
    EXPECT_TRUE(Shown("MonsterBar"));
    // The restore at the fight raises no event: the bar stays full.
    Ticks(120);
    EXPECT_EQ(robot->Health().Value(), 100);
    EXPECT_EQ(Bar("PlayerBar").Value(), 100);
}

// The gap is 100 - 50 = 50, and one tick closes 5/60 of it, about 4.17, which leaves 95.83. After
// 600 ticks the bar must stand on exactly 50, not just close to it.
TEST_F(HealthBarsTest, ABarGlidesAFractionOfTheGapEachFrame) {
    StartFight();
    Ticks(60);
    monster->TakeDamage(50);
    Ticks(1);
    // Rate 5 at 60 frames a second: a twelfth of the gap.
    EXPECT_NEAR(Bar("MonsterBar").Value(), 100 - 50.0f / 12, 1e-3f);
    Ticks(600);
    EXPECT_EQ(Bar("MonsterBar").Value(), 50);
    EXPECT_TRUE(Shown("MonsterBar"));
}

// Hiding follows the health, not the slider: the robot is at 0, but a single tick of gliding takes
// its bar only to about 91.7.
TEST_F(HealthBarsTest, EitherSideAtZeroHidesBothBarsBeforeTheGlideGetsThere) {
    StartFight();
    Ticks(60);
    ASSERT_TRUE(Shown("PlayerBar"));
    robot->TakeDamage(100);
    Ticks(1);
    EXPECT_FALSE(Shown("PlayerBar"));
    EXPECT_FALSE(Shown("MonsterBar"));
    EXPECT_GT(Bar("PlayerBar").Value(), 0);
}

// No tick passes between the blow and the checks, so the bars have to be hidden within the
// TakeDamage call itself.
TEST_F(HealthBarsTest, TheWonFightHidesTheBars) {
    StartFight();
    Ticks(60);
    monster->TakeDamage(100);
    EXPECT_FALSE(Shown("PlayerBar"));
    EXPECT_FALSE(Shown("MonsterBar"));
}

// The delay here is 0.5 seconds, 30 ticks: hidden at 29, shown at 31. MaxValue and Value are
// already 100 right after StartLevel, before the bar can be seen.
TEST_F(HealthBarsTest, TheRobotsOwnBarShowsAfterTheLevelStartsAndRestartsAtTheFight) {
    EXPECT_FALSE(Shown("RobotBar"));
    game->StartLevel();
    EXPECT_EQ(Bar("RobotBar").MaxValue(), 100);
    EXPECT_EQ(Bar("RobotBar").Value(), 100);
    Ticks(29);
    EXPECT_FALSE(Shown("RobotBar"));
    Ticks(2);
    EXPECT_TRUE(Shown("RobotBar"));
    robot->TakeDamage(30);
    Ticks(600);
    EXPECT_EQ(Bar("RobotBar").Value(), 70);

    // The fight restores 100: the bar starts over full, 100 its maximum.
    robot->Health().AddHealth(20);
    Object("Robot").GetTransform().SetPosition({0, 0, 0});
    ASSERT_TRUE(TicksUntil([&] { return Object("Godzilla/Model").ActiveSelf(); }));
    EXPECT_EQ(Bar("RobotBar").MaxValue(), 100);
    EXPECT_EQ(Bar("RobotBar").Value(), 100);

    robot->TakeDamage(100);
    Ticks(1);
    EXPECT_FALSE(Shown("RobotBar"));
}

}  // namespace
}  // namespace lf
