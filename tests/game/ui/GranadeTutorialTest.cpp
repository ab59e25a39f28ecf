#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/player/PlayerMover.h"
#include "game/ui/GranadeTutorial.h"
#include "game/ui/LessonFixture.h"
#include "game/ui/TapGrenadeTutorialTarget.h"
#include "game/weapons/GrenadeBullet.h"

namespace lf {
namespace {

// Level 2's launcher fires the lesson's grenade one cooldown after the start.
class GranadeTutorialTest : public test::LessonFixture {
protected:
    // Carried past the barricade, the robot is some 15 m short of the
    // grenade when it flies.
    void SetUp() override {
        DressAndStart(2);
        CarryRobotTo({0, 0, 45});
    }
    GrenadeBullet* TheGrenade() {
        const auto grenades = ActiveScene().FindObjectsOfType<GrenadeBullet>();
        return grenades.empty() ? nullptr : grenades[0];
    }
    Button& DetonateButton() {
        return *Object("Grenade/ButtonCanvas/DetonateButton").GetComponent<Button>();
    }
    bool CircleShown() { return Object("GrenadeLesson/Circle").ActiveSelf(); }
};

// The button comes with the grenade before it halts and refuses taps until
// then: the lesson has not begun and a tap changes nothing.
TEST_F(GranadeTutorialTest, ATapBeforeTheGrenadeHaltsDoesNothing) {
    ASSERT_TRUE(FramesUntil([&] {
        return TheGrenade() && Vector3::Distance(TheGrenade()->GetTransform().Position(), Where()) < 13;
    }, 10));
    ASSERT_FALSE(TheGrenade()->IsStopped());
    ASSERT_TRUE(DetonateButton().GetGameObject().ActiveSelf());
    EXPECT_FALSE(DetonateButton().Interactable());
    Tap(DetonateButton());
    EXPECT_NE(TheGrenade(), nullptr);
    EXPECT_EQ(grenade.ended, 0);

    ASSERT_TRUE(FramesUntil([&] { return grenade.started > 0; }, 5));
    EXPECT_TRUE(DetonateButton().Interactable());
    Tap(DetonateButton());
    EXPECT_EQ(grenade.ended, 1);
    EXPECT_FLOAT_EQ(TimeScale(), 1);
}

// The death detonates the waiting grenade without its tutorial's end; the
// lesson must not leave the time slowed for the loss screen and the restart.
TEST_F(GranadeTutorialTest, TheRobotsDeathEndsItSoTimeRunsAgain) {
    ASSERT_TRUE(FramesUntil([&] { return grenade.started > 0; }, 15));
    ASSERT_FLOAT_EQ(TimeScale(), 0.5f);
    Robot().TakeDamage(10000);
    EXPECT_FLOAT_EQ(TimeScale(), 1);
    EXPECT_EQ(grenade.ended, 1);
    EXPECT_FALSE(CircleShown());
    EXPECT_EQ(animatorStarted, 0);
    EXPECT_FALSE(Get<GranadeTutorial>().IsActive());
    Frames(1);
    EXPECT_EQ(TheGrenade(), nullptr);
}

// A robot standing beside the launcher: the grenade halts at once, before
// it asks for its button, and the button must still take the tap.
TEST_F(GranadeTutorialTest, AGrenadeThatHaltsAsItIsFiredStillTakesItsTap) {
    CarryRobotTo({-5, 0, 76});
    Robot().GetComponent<PlayerMover>()->StartTutorialMove();  // stays by the launcher
    ASSERT_TRUE(FramesUntil([&] { return grenade.started > 0; }, 6));
    Frames(1);
    ASSERT_TRUE(DetonateButton().GetGameObject().ActiveSelf());
    EXPECT_TRUE(DetonateButton().Interactable());
    Tap(DetonateButton());
    EXPECT_EQ(grenade.ended, 1);
    EXPECT_FLOAT_EQ(TimeScale(), 1);
}

// A waiting grenade destroyed by something else does not end the lesson;
// the circle stays where it last was.
TEST_F(GranadeTutorialTest, AGrenadeGoneWithoutItsTapLeavesTheCircleStill) {
    ASSERT_TRUE(FramesUntil([&] { return grenade.started > 0; }, 15));
    TapGrenadeTutorialTarget& pointer = Get<TapGrenadeTutorialTarget>();
    EXPECT_EQ(pointer.Target(), &TheGrenade()->GetGameObject());
    const Vector2 at = Object("GrenadeLesson/Circle").GetComponent<RectTransform>()->AnchoredPosition();
    Destroy(TheGrenade()->GetGameObject());
    Frames(30);
    EXPECT_EQ(pointer.Target(), nullptr);
    EXPECT_EQ(Object("GrenadeLesson/Circle").GetComponent<RectTransform>()->AnchoredPosition(), at);
    EXPECT_EQ(grenade.ended, 0);
    EXPECT_FLOAT_EQ(TimeScale(), 0.5f);
}

}  // namespace
}  // namespace lf
