// Plays level 1 headless and watches the robot's animator: idle in the
// garage, walking after the battle button, a blow at the first enemy played
// at the run's speed and ended by its own clip, and walking on.
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/Animator.h"
#include "game/garage/GarageSceneFixture.h"

namespace lf {
namespace {

class RobotAnimationScenario : public test::GarageSceneFixture {
protected:
    Animator& Anim() { return *Robot().GetComponent<Animator>(); }
    std::string State() { return std::string(Anim().CurrentStateName()); }
    template <class F>
    bool FramesUntil(F done, int limit) {
        for (int i = 0; i < limit && !done(); ++i) engine.Tick(FRAME);
        return done();
    }
};

TEST_F(RobotAnimationScenario, TheAnimatorFollowsTheGarageTheRunAndABlow) {
    Store().SetInt("Arm_1", 1);
    Load(1);
    Object("RocketLesson").SetActive(false);  // the lesson has a scenario of its own
    TapShopButton<LegButton>();
    TapItem<LegButton>(0);
    TapShopButton<BodyButton>();
    TapItem<BodyButton>(0);
    TapShopButton<ArmButton>();
    TapItem<ArmButton>(0);
    EXPECT_EQ(State(), "Idle");

    Tap(BattleWidget());
    EXPECT_EQ(State(), "Walk");

    // The first enemy on the track: the robot stands, closes in and strikes at
    // the run's blow speed until its clip ends the blow.
    ASSERT_TRUE(
        FramesUntil([&] { return State() == "ArmAttack" || State() == "LegAttack"; }, 6000));
    EXPECT_FLOAT_EQ(Anim().Speed(), 1.15f);
    const std::string blow = State();
    ASSERT_TRUE(FramesUntil([&] { return State() != blow; }, 120));
    EXPECT_FLOAT_EQ(Anim().Speed(), 1);
    // The enemy down, the robot walks on.
    EXPECT_TRUE(FramesUntil([&] { return State() == "Walk"; }, 1200));
}

}  // namespace
}  // namespace lf
