/*
 * Drives the monster from its hidden wait through attack, death and victory, mostly frame by
 * frame. Its events are appended to one list, so tests compare their order as well as their
 * number. The attack itself is observed through the fire zone's collider, which is enabled only
 * while the flames can hurt. Damage goes in either at the body collider, which passes it on to the
 * monster, or at the monster directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/graphics/ParticleEffect.h"
#include "engine/physics/Collider.h"
#include "game/world/AnimatorMonsterController.h"
#include "game/world/MonsterFixture.h"

namespace lf {
namespace {

class MonsterTest : public test::MonsterFixture {
protected:
    void SetUp() override {
        MonsterFixture::SetUp();
        OpenFight();
        // Subscribed after OpenFight has run its frame, so the list covers only what the test
        // itself sets off.
        monster->Disabled.Subscribe([this] { calls.push_back("Disabled"); });
        monster->Died.Subscribe([this](IDamageable& d) {
            // The event carries its sender. Comparing addresses makes an event raised with another
            // object show up as a different entry.
            calls.push_back(&d == monster ? "Died" : "Died(other)");
        });
        monster->Attacked.Subscribe([this] { calls.push_back("Attacked"); });
        monster->AttackStopped.Subscribe([this] { calls.push_back("AttackStopped"); });
    }
    MonsterCollider& Body() { return Find<MonsterCollider>("Godzilla/Body"); }
    Collider& Zone() { return Find<Collider>("Godzilla/Fire"); }
    bool InAttackWindow() { return Zone().Enabled(); }
    // The zone is centred at z 11 - 4.5 = 6.5 and is 6 deep, so it spans 3.5 to 9.5. At z 6 the
    // robot's box, 5.5 to 6.5, lies wholly inside.
    void StandInTheFire() { Object("Robot").GetTransform().SetPosition({0, 0, 6}); }

    std::vector<std::string> calls;
};

TEST_F(MonsterTest, WaitsHiddenWithItsHealthRecordedAndItsAimPointAboveItsOrigin) {
    EXPECT_FALSE(Object("Godzilla/Model").ActiveSelf());
    EXPECT_EQ(monster->Health().StartValue(), 100);
    // The origin (0, 0, 11) raised by the _offsetY of 3.
    EXPECT_EQ(monster->Position(), (Vector3{0, 3, 11}));
    EXPECT_FALSE(Zone().Enabled());
    // The body reports no award of its own, so adding up both objects still gives 300 once.
    EXPECT_EQ(Body().Award(), 0);
    EXPECT_EQ(monster->Award(), 300);
}

TEST_F(MonsterTest, TheAttackClipOpensAndClosesTheFire) {
    monster->Fight(*robot);
    EXPECT_TRUE(Object("Godzilla/Model").ActiveSelf());
    EXPECT_TRUE(MonsterAnimator().GetBool(AnimatorMonsterController::States::IsAttack));
    ASSERT_TRUE(TicksUntil([&] { return InAttackWindow(); }));
    EXPECT_TRUE(Find<ParticleEffect>("Godzilla/Fire").IsPlaying());
    // This wait starts with the zone open, so it ends at the first frame that closes it.
    ASSERT_TRUE(TicksUntil([&] { return !InAttackWindow(); }));
    EXPECT_FALSE(Find<ParticleEffect>("Godzilla/Fire").IsPlaying());
    EXPECT_EQ(calls, (std::vector<std::string>{"Attacked", "AttackStopped"}));
}

TEST_F(MonsterTest, TheFireBurnsEveryPhysicsStepForItsCooldownThenWaitsForTheNextAttack) {
    StandInTheFire();
    monster->Fight(*robot);
    ASSERT_TRUE(TicksUntil([&] { return robot->Health().Value() < 100; }));
    // 0.5 s of 0.02 s steps at 2 a hit: 50, give or take the step the zone closed in.
    Ticks(60);
    const int burnt = 100 - robot->Health().Value();
    // At 2 a hit, 48 to 54 means 24 to 27 burning steps around the expected 25. At least 46 health
    // is left, so the robot survives to meet the second attack.
    EXPECT_GE(burnt, 48);
    EXPECT_LE(burnt, 54);
    EXPECT_FALSE(robot->IsDied());
    // The next attack burns again.
    ASSERT_TRUE(TicksUntil([&] { return robot->Health().Value() < 100 - burnt; }));
}

TEST_F(MonsterTest, DyingDuringTheAttackClipLeavesAfterTheDeathClipAndPaysThenOnly) {
    monster->Fight(*robot);
    ASSERT_TRUE(TicksUntil([&] { return InAttackWindow(); }));
    std::vector<std::string> bodyDied;
    Body().Died.Subscribe([&](IDamageable& d) { bodyDied.push_back(&d == &Body() ? "body" : "?"); });

    // The first hit leaves 40 of 100 health and the second kills, which shows that damage to the
    // body adds up on the monster.
    Body().TakeDamage(60);
    Body().TakeDamage(60);
    EXPECT_TRUE(monster->IsDied());
    EXPECT_FALSE(Object("Godzilla/Model").ActiveSelf());
    EXPECT_EQ(bodyDied, (std::vector<std::string>{"body"}));
    // Later hits on the body of the dead monster change nothing.
    Body().TakeDamage(60);
    // Disabled is raised inside the killing hit, while Died is still to come. The cut-off attack
    // reports no AttackStopped.
    EXPECT_EQ(calls, (std::vector<std::string>{"Attacked", "Disabled"}));

    // The animator changes state when it is ticked, so Death can be seen one frame after the hit.
    Ticks(1);
    EXPECT_EQ(MonsterAnimator().CurrentStateName(), "Death");
    ASSERT_TRUE(TicksUntil([&] { return !Object("Godzilla").ActiveSelf(); }));
    EXPECT_EQ(calls, (std::vector<std::string>{"Attacked", "Disabled", "Died"}));
    // The death move reached the die point's neighbourhood, along the curve.
    EXPECT_LT(Vector3::Distance(Object("Godzilla").GetTransform().Position(), {8, -8, 11}), 0.5f);
    EXPECT_FALSE(Zone().IsActiveAndEnabled());
}

TEST_F(MonsterTest, AWinEndsTheAttackLoopAndPlaysTheVictory) {
    monster->Fight(*robot);
    // Two frames start the attack state but end before the fire opens, which the zero count of
    // "Attacked" at the end relies on.
    Ticks(2);
    monster->Win();
    EXPECT_FALSE(MonsterAnimator().GetBool(AnimatorMonsterController::States::IsAttack));
    Ticks(1);
    EXPECT_EQ(MonsterAnimator().CurrentStateName(), "Win");
    Ticks(240);
    EXPECT_TRUE(Object("Godzilla").ActiveSelf());
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Attacked"), 0);
}

TEST_F(MonsterTest, WithoutADeathMoveTheMonsterDiesWhereItStands) {
    const std::string scene = [] {
        std::string s = test::FIGHT_SCENE;
        // 24 is the exact length of the text being replaced. If the scene's wording changes, find
        // returns npos and replace throws, so the test cannot quietly run on the unchanged scene.
        s.replace(s.find("\"_moveToDiePointTime\": 1"), 24, "\"_moveToDiePointTime\": 0");
        return s;
    }();
    Open(scene);
    monster = &Find<Godzilla>("Godzilla");
    Ticks(1);
    // The subscriptions made in SetUp belong to the monster of the earlier scene, so this one
    // needs its own counter.
    int disabled = 0;
    monster->Disabled.Subscribe([&] { ++disabled; });
    monster->TakeDamage(100);
    Ticks(10);
    EXPECT_EQ(disabled, 1);
    EXPECT_EQ(Object("Godzilla").GetTransform().Position(), (Vector3{0, 0, 11}));
}

}  // namespace
}  // namespace lf
