#include <gtest/gtest.h>

#include "game/ui/AimTutorial.h"
#include "game/ui/LessonFixture.h"
#include "game/weapons/AimShooting.h"

namespace lf {
namespace {

class AimTutorialTest : public test::LessonFixture {
protected:
    void Drag() {
        Input& mouse = engine.Get<Input>();
        mouse.SetPointerPosition({540, 900});
        mouse.PressPointer();
        Frames(1);
        mouse.SetPointerPosition({550, 905});
        Frames(1);
        mouse.ReleasePointer();
        Frames(1);
    }
    bool HintShown() { return Object("AimLesson/Hint").ActiveSelf(); }
};

// Level 3 with its robot not aiming: no drag would ever end the lesson, so
// the landing must not hold the robot.
TEST_F(AimTutorialTest, InALevelThatIsNotAnAimingLevelTheLandingHoldsNothing) {
    StartEdited(3, R"("Player": {"_isAiming": true})", R"("Player": {"_isAiming": false})");
    ASSERT_FALSE(Robot().IsAiming());
    Frames(2);
    EXPECT_FALSE(Get<AimShooting>().CanShoot());  // it did land
    EXPECT_EQ(aim.started, 0);
    EXPECT_EQ(animatorStopped, 0);
    EXPECT_TRUE(RocketButton().ActiveSelf());
    EXPECT_FALSE(HintShown());
    const float landedAt = Where().z;
    Frames(30);
    EXPECT_GT(Where().z, landedAt + 1);
}

// Only the first aiming step ends it: later ones leave alone the rocket
// button that the fight panel puts away.
TEST_F(AimTutorialTest, OnlyTheFirstAimingStepEndsIt) {
    DressAndStart(3);
    Frames(2);
    ASSERT_TRUE(Get<AimTutorial>().IsActive());
    Drag();
    EXPECT_EQ(aim.ended, 1);
    EXPECT_EQ(animatorStarted, 1);
    EXPECT_TRUE(RocketButton().ActiveSelf());

    RocketButton().SetActive(false);
    Drag();
    EXPECT_EQ(aim.ended, 1);
    EXPECT_EQ(animatorStarted, 1);
    EXPECT_FALSE(RocketButton().ActiveSelf());
}

TEST_F(AimTutorialTest, TheRobotsDeathTakesTheHintAway) {
    DressAndStart(3);
    Frames(2);
    ASSERT_TRUE(HintShown());
    Robot().TakeDamage(10000);
    EXPECT_EQ(aim.ended, 1);
    EXPECT_FALSE(HintShown());
    EXPECT_EQ(animatorStarted, 0);
    EXPECT_FALSE(Get<AimTutorial>().IsActive());
}

}  // namespace
}  // namespace lf
