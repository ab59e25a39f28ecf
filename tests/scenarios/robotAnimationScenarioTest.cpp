// Plays level 1 headless and watches the robot's animator: idle in the
// garage, walking after the battle button, standing at the fight position,
// and a tapped blow played at the fight speed and ended by its own clip.
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/Animator.h"
#include "game/garage/GarageSceneFixture.h"
#include "game/world/Godzilla.h"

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

TEST_F(RobotAnimationScenario, TheAnimatorFollowsTheGarageTheRunAndAFightBlow) {
    Store().SetInt("Arm_1", 1);
    Load(1);
    TapShopButton<LegButton>();
    TapItem<LegButton>(0);
    TapShopButton<BodyButton>();
    TapItem<BodyButton>(0);
    TapShopButton<ArmButton>();
    TapItem<ArmButton>(0);
    EXPECT_EQ(State(), "Idle");

    Tap(BattleWidget());
    EXPECT_EQ(State(), "Walk");

    // The fight approach stands the robot at its point; the monster shows itself.
    ASSERT_TRUE(FramesUntil([&] { return State() == "Stand"; }, 6000));
    ASSERT_TRUE(
        FramesUntil([&] { return Object("GodzillaArena/Godzilla/Model").ActiveSelf(); }, 300));
    Input& input = engine.Get<Input>();
    ASSERT_TRUE(FramesUntil(
        [&] {
            // A tap on the track, away from every widget.
            input.SetPointerPosition({270, 600});
            input.PressPointer();
            engine.Tick(FRAME);
            input.ReleasePointer();
            return State() == "ArmAttack" || State() == "LegAttack";
        },
        120));
    EXPECT_FLOAT_EQ(Anim().Speed(), 1);
    const std::string blow = State();
    ASSERT_TRUE(FramesUntil([&] { return State() != blow; }, 120));
    EXPECT_EQ(State(), "Stand");
    EXPECT_FLOAT_EQ(Anim().Speed(), 1);
}

}  // namespace
}  // namespace lf
