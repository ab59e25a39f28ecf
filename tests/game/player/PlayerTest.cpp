/*
 * Checks the Player component on its own: its readings, the events its operations raise, and the
 * order in which they come. The fixture opens a one-robot scene and appends the main events to a
 * shared list, which the tests compare as a whole after their calls. Health starts at zero, so a
 * test that needs a living robot adds some first. Tests of the pit run frames to let its delay
 * pass, and the last test calls operations by name through the type registry.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "game/core/LevelFixture.h"
#include "game/player/Player.h"
#include "game/player/PlayerCollider.h"

namespace lf {
namespace {

const char* const ROBOT_SCENE = R"({"objects": [
  {"id": "robot", "name": "Robot", "position": [2, 0.5, 7], "components": [
     {"type": "Player", "_deadAfterFellTime": 1.5, "_isAiming": true},
     {"type": "PlayerCollider"}]}
]})";

class PlayerTest : public test::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        Open(ROBOT_SCENE);
        player = &Find<Player>("Robot");
        player->Died.Subscribe([this](IDamageable& d) {
            // The event hands over the IDamageable base, so the player is cast to that base before
            // the addresses are compared.
            EXPECT_EQ(&d, static_cast<IDamageable*>(player));
            calls.push_back("Died");
        });
        player->DamageTook.Subscribe([this] { calls.push_back("DamageTook"); });
        player->Fell.Subscribe([this] { calls.push_back("Fell"); });
        player->Moved.Subscribe([this] { calls.push_back("Moved"); });
        player->LevelStarted.Subscribe([this] {
            // The start value is read while the event is being raised. A record made after
            // LevelStarted would show up here as "start 0".
            calls.push_back("LevelStarted start " + std::to_string(player->Health().StartValue()));
        });
    }
    Player* player = nullptr;
    std::vector<std::string> calls;
};

TEST_F(PlayerTest, ReadOuts) {
    // The object stands at y 0.5 and Position answers 1.5, a point one metre above it.
    EXPECT_EQ(player->Position(), Vector3(2, 1.5f, 7));
    EXPECT_TRUE(player->IsAiming());
    EXPECT_EQ(player->Health().Value(), 0);
    // Death is read from the health value, so a robot that has not been given health yet counts as
    // dead.
    EXPECT_TRUE(player->IsDied());
    player->Health().AddHealth(1);
    EXPECT_FALSE(player->IsDied());
}

TEST_F(PlayerTest, StartLevelRecordsHealthThenMovesThenStarts) {
    player->Health().AddHealth(120);
    player->StartLevel();
    EXPECT_EQ(player->Health().StartValue(), 120);
    EXPECT_EQ(calls, (std::vector<std::string>{"Moved", "LevelStarted start 120"}));
}

struct HitCase {
    const char* name;
    int health;
    int damage;
    // The events expected, in order; an empty list means that the hit raised none of those
    // recorded by the fixture.
    std::vector<std::string> calls;
    friend void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }
};

class PlayerHit : public PlayerTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(PlayerHit, ShakesFromThirtyAndDiesAtZero) {
    player->Health().AddHealth(GetParam().health);
    player->TakeDamage(GetParam().damage);
    EXPECT_EQ(calls, GetParam().calls);
}

// The limit of thirty applies to the damage asked for, not to the health lost: 30 on a health of
// 10 shakes, although only 10 can go. The shake comes before the death. A hit of 0 at zero health
// still raises Died, because the value after the hit decides.
INSTANTIATE_TEST_SUITE_P(
    Damage, PlayerHit,
    ::testing::Values(HitCase{"BelowThirtyOnlyHurts", 100, 29, {}},
                      HitCase{"ThirtyShakes", 100, 30, {"DamageTook"}},
                      HitCase{"KilledBelowThirty", 10, 29, {"Died"}},
                      HitCase{"KilledByThirtyShakesFirst", 10, 30, {"DamageTook", "Died"}},
                      HitCase{"ExactlyTheHealthKills", 10, 10, {"Died"}},
                      HitCase{"NothingAtZeroStillDies", 0, 0, {"Died"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerTest, EveryFurtherHitAtZeroDiesAgain) {
    player->Health().AddHealth(5);
    player->TakeDamage(8);
    // Nothing remembers that the robot is already dead, so a listener to Died has to cope with
    // repeated calls.
    player->TakeDamage(1);
    player->TakeDamage(40);
    EXPECT_EQ(player->Health().Value(), 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"Died", "Died", "DamageTook", "Died"}));
}

TEST_F(PlayerTest, PitKillsExactlyAfterTheDelay) {
    player->Health().AddHealth(50);
    player->Fall();
    EXPECT_EQ(calls, (std::vector<std::string>{"Fell"}));
    // A frame of the fixture lasts 0.25 s, so five stay below the 1.5 s of the scene and the sixth
    // meets it exactly.
    Frames(5);  // 1.25 s
    EXPECT_EQ(calls.size(), 1u);
    Frames(1);  // 1.5 s
    EXPECT_EQ(calls, (std::vector<std::string>{"Fell", "DamageTook", "Died"}));
    EXPECT_EQ(player->Health().Value(), 0);
}

TEST_F(PlayerTest, PitDelayRunsOnScaledTime) {
    player->Health().AddHealth(10);
    engine->GetTime().SetTimeScale(0.5f);
    player->Fall();
    // At half speed a frame counts 0.125 s, so the twelfth reaches 1.5 s. Ten health are taken by
    // a hit below thirty, so no DamageTook comes here, unlike with the fifty above.
    Frames(11);  // 1.375 s of game time
    EXPECT_EQ(calls, (std::vector<std::string>{"Fell"}));
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"Fell", "Died"}));
}

TEST_F(PlayerTest, FallTriggerDeathKeepsHealthAndThePitHitsLater) {
    player->Health().AddHealth(20);
    player->Fall();
    player->Die();
    // Die raises the event but leaves the health at 20, so IsDied stays false. The pit's delay
    // keeps running and brings the second Died after six frames.
    EXPECT_FALSE(player->IsDied());
    EXPECT_EQ(player->Health().Value(), 20);
    Frames(6);
    EXPECT_EQ(calls, (std::vector<std::string>{"Fell", "Died", "Died"}));
}

TEST_F(PlayerTest, PitRoutineEndsWithTheRobotsObject) {
    player->Health().AddHealth(20);
    player->Fall();
    player->GetGameObject().SetActive(false);
    // Eight frames are 2 s, well past the delay, so a routine that had survived the deactivation
    // would have struck by now.
    Frames(8);
    EXPECT_EQ(calls, (std::vector<std::string>{"Fell"}));
    EXPECT_EQ(player->Health().Value(), 20);
}

TEST_F(PlayerTest, Statistics) {
    std::vector<int> speeds, forces, money;
    player->SpeedChanged.Subscribe([&](int v) { speeds.push_back(v); });
    player->AttackForceChanged.Subscribe([&](int v) {
        // Shows that the force is stored before the event goes out, so a listener may read either.
        EXPECT_EQ(player->AttackForce(), v);
        forces.push_back(v);
    });
    player->MoneyAdded.Subscribe([&](int v) { money.push_back(v); });
    player->LoadSpeed(7);
    // LoadSpeed replaces the speed instead of adding to it: 7 and then 4 leave 4.
    player->LoadSpeed(4);
    player->AddAttackForce(10);
    player->AddAttackForce(5);
    player->RemoveAttackForce(3);
    // Taking 50 from 12 stops at 0, and the event carries that result and not the amount asked
    // for.
    player->RemoveAttackForce(50);
    // MoneyAdded passes on the amount added.
    player->AddMoney(25);
    EXPECT_EQ(player->Speed(), 4);
    EXPECT_EQ(player->AttackForce(), 0);
    EXPECT_EQ(speeds, (std::vector<int>{7, 4}));
    EXPECT_EQ(forces, (std::vector<int>{10, 15, 12, 0}));
    EXPECT_EQ(money, (std::vector<int>{25}));
}

TEST_F(PlayerTest, PlainEventOperations) {
    // The fixture already records Moved, so just the other four are subscribed here. A second
    // handler for Moved would list it twice.
    player->Standed.Subscribe([this] { calls.push_back("Standed"); });
    player->Won.Subscribe([this] { calls.push_back("Won"); });
    player->AnimatorStopped.Subscribe([this] { calls.push_back("AnimatorStopped"); });
    player->AnimatorStarted.Subscribe([this] { calls.push_back("AnimatorStarted"); });
    player->StartMove();
    player->Stand();
    player->Win();
    player->StopAnimation();
    player->StartAnimation();
    EXPECT_EQ(calls, (std::vector<std::string>{"Moved", "Standed", "Won", "AnimatorStopped",
                                               "AnimatorStarted"}));
}

TEST_F(PlayerTest, DesignerListsReachItsOperations) {
    const Operation* stand = TypeRegistry::Global().FindOperation(*player, "StartMove");
    // Without this stop, an operation that is not registered would lead to a call through a null
    // pointer.
    ASSERT_NE(stand, nullptr);
    stand->call(*player, {});
    const Operation* hit = TypeRegistry::Global().FindOperation(*player, "TakeDamage");
    ASSERT_NE(hit, nullptr);
    // The argument is given as a float and arrives as a hit of thirty: at zero health it both
    // shakes and kills.
    hit->call(*player, 30.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"Moved", "DamageTook", "Died"}));
}

}  // namespace
}  // namespace lf
