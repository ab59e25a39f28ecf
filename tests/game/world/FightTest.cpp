/*
 * Plays out the robot-against-monster fight in a small physics scene and checks which events come,
 * in what order and how often. The fixture opens the scene, starts the level and subscribes a
 * logger to the events of game, robot and monster, so each test drives the robot with Enter or
 * EnterAndFight, lets ticks pass and compares the shared calls list. Ticks run at 60 a second, and
 * many waits are longer than the event needs so that a repeated event would show up too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/world/AnimatorMonsterController.h"
#include "game/world/MonsterFixture.h"

namespace lf {
namespace {

class FightTest : public test::MonsterFixture {
protected:
    // The subscriptions come after OpenFight, which has to build the objects first, and after
    // StartLevel, so nothing raised by starting the level lands in calls.
    void SetUp() override {
        MonsterFixture::SetUp();
        OpenFight();
        game->StartLevel();
        game->Fought.Subscribe([this](bool fly) { Log(fly ? "Game.Fought(fly)" : "Game.Fought"); });
        game->FoughtWon.Subscribe([this] { Log("FoughtWon"); });
        game->LevelLost.Subscribe([this] { Log("LevelLost"); });
        // Compares addresses, not values: the robot must be sent to the scene's own FightPosition
        // and given the fixture's monster. Anything else logs "Prepeared(?)", which breaks the
        // exact lists the tests expect.
        robot->Prepeared.Subscribe([this](Transform& at, Monster& m, bool) {
            Log(&at == &Object("FightPosition").GetTransform() && &m == monster ? "Prepeared"
                                                                                 : "Prepeared(?)");
        });
        robot->Fought.Subscribe([this](Monster&) { Log("Robot.Fought"); });
        robot->Moved.Subscribe([this] { Log("Moved"); });
        monster->AttackStarted.Subscribe([this] { Log("Monster.Fight"); });
        monster->Won.Subscribe([this] { Log("Monster.Won"); });
    }
    void Log(const std::string& what) { calls.push_back(what); }
    // The robot steps into the trigger; the contact comes in the next physics step.
    void Enter() {
        Object("Robot").GetTransform().SetPosition({0, 0, 0});
        Ticks(1);
    }
    // Until the robot's fight has begun.
    void EnterAndFight() {
        // Clearing calls at the end drops the announcement and the start of the fight, so the
        // tests that begin here list only what the fight itself brings.
        Enter();
        ASSERT_TRUE(TicksUntil([&] { return Contains("Robot.Fought"); }));
        calls.clear();
    }
    bool Contains(const std::string& what) const {
        return std::find(calls.begin(), calls.end(), what) != calls.end();
    }

    // Both counts must be exactly one: zero would leave the robot standing in the arena, two would
    // send it on or reward it twice.
    void ExpectWalkedOnWithoutAFight() {
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "FoughtWon"), 1);
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "Moved"), 1);
        EXPECT_FALSE(Contains("Robot.Fought"));
        EXPECT_FALSE(Contains("Monster.Fight"));
    }

    std::vector<std::string> calls;
};

// Pins the delay from both sides. Enter takes one tick, so after 118 more it is tick 119 and
// nothing new has come; two ticks later, at 121, the fight is on. Health stays at 100 - 40 = 60
// through the delay and is back at 100 only when the fight begins.
TEST_F(FightTest, TheFightStartsAfterTheDelayWithTheRobotsHealthRestored) {
    robot->TakeDamage(40);
    Enter();
    EXPECT_EQ(calls, (std::vector<std::string>{"Game.Fought", "Prepeared"}));
    Ticks(118);  // 1.98 s after the entry
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(robot->Health().Value(), 60);
    Ticks(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"Game.Fought", "Prepeared", "Monster.Fight", "Robot.Fought"}));
    EXPECT_EQ(robot->Health().Value(), 100);
    EXPECT_TRUE(Object("Godzilla/Model").ActiveSelf());
}

// Eight hits of 30 make 240 against a health of 100, so several land after the deadly one, and
// another follows half a second later. The exact list proves that none of these extra hits raises
// a second Moved or FoughtWon.
TEST_F(FightTest, TheMonstersDeathSendsTheRobotOnAndWinsTheBattleOnce) {
    EnterAndFight();
    // A burst of hits in one frame, then bullets in flight striking the dead body.
    for (int i = 0; i < 8; ++i) Find<MonsterCollider>("Godzilla/Body").TakeDamage(30);
    Ticks(30);
    Find<MonsterCollider>("Godzilla/Body").TakeDamage(30);
    Ticks(120);
    EXPECT_EQ(calls, (std::vector<std::string>{"Moved", "FoughtWon"}));
    EXPECT_FALSE(Object("Godzilla").ActiveSelf());
}

// Guns and stray rockets can bring the hidden monster down before its
// fight: the robot must not wait for it in the arena.
TEST_F(FightTest, AMonsterShotDownBeforeTheRobotEntersSendsItOnOnce) {
    monster->TakeDamage(1000);
    Enter();
    Ticks(240);
    ExpectWalkedOnWithoutAFight();
}

// The death falls 31 ticks into the delay of about 120. The 240 ticks after it outlast the rest of
// the delay, so a start that was still pending would be logged and fail the check.
TEST_F(FightTest, AMonsterShotDownDuringTheDelaySendsTheRobotOnOnce) {
    Enter();
    Ticks(30);
    monster->TakeDamage(1000);
    Ticks(240);
    ExpectWalkedOnWithoutAFight();
}

// The robot has up to 1200 ticks, 20 seconds, to die in the fire. LevelLost must be logged before
// Monster.Won, and the 300 ticks after the death give either one time to repeat. The monster must
// also have left its attack, with IsAttack off and the Win state playing.
TEST_F(FightTest, TheRobotDyingInTheFightMakesTheMonsterWinOnceAndLosesTheLevelOnce) {
    EnterAndFight();
    Object("Robot").GetTransform().SetPosition({0, 0, 6});  // into the fire
    ASSERT_TRUE(TicksUntil([&] { return robot->IsDied(); }, 1200));
    Ticks(300);
    EXPECT_EQ(calls, (std::vector<std::string>{"LevelLost", "Monster.Won"}));
    EXPECT_EQ(robot->Health().Value(), 0);
    EXPECT_EQ(MonsterAnimator().CurrentStateName(), "Win");
    EXPECT_FALSE(MonsterAnimator().GetBool(AnimatorMonsterController::States::IsAttack));

    // The monster falling afterwards wins nothing for a dead robot.
    monster->TakeDamage(1000);
    Ticks(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"LevelLost", "Monster.Won"}));
}

// The tick at z -4 lets the contact end, so that coming back counts as a new entry. The second
// entry falls well inside the first one's delay, yet Robot.Fought comes twice: the later start
// neither cancels nor replaces the pending one.
TEST_F(FightTest, ASecondEntryStartsASecondFight) {
    Enter();
    Object("Robot").GetTransform().SetPosition({0, 0, -4});
    Ticks(1);
    Enter();
    Ticks(240);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Game.Fought"), 2);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Robot.Fought"), 2);
}

}  // namespace
}  // namespace lf
