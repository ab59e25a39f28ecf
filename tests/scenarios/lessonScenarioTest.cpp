// The in-level lessons of the real level scenes, played headless through the
// same taps and drags a player makes: the rocket lesson of level 1, the
// grenade lesson of level 2 and the aim lesson of level 3.
#include <gtest/gtest.h>

#include "engine/graphics/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/ui/DottedLineTarget.h"
#include "game/ui/LessonFixture.h"
#include "game/weapons/GrenadeBullet.h"
#include "game/weapons/Machinegun.h"
#include "game/weapons/RocketLauncher.h"
#include "game/world/Enemy.h"

namespace lf {
namespace {

class LessonScenario : public test::LessonFixture {
protected:
    // Game time passed over one second of frames.
    float GameSecondPerSecond() {
        const float before = engine.GetTime().TimeSinceStart();
        Frames(60);
        return engine.GetTime().TimeSinceStart() - before;
    }
};

TEST_F(LessonScenario, TheRocketLessonHoldsTheRunAtHalfSpeedUntilTheRocketButtonIsPressed) {
    DressAndStart(1);
    Machinegun& tankGun = *Object("Tank1/Gun").GetComponent<Machinegun>();
    CarryRobotTo({0, 0, 88});  // past the hazards, the soldiers ahead
    ASSERT_TRUE(FramesUntil([&] { return rocket.started > 0; }, 30)) << "robot at " << Where();
    EXPECT_EQ(rocket.started, 1);
    EXPECT_GT(Where().z, 104.0f);
    EXPECT_LT(Where().z, 106.0f);

    // Half speed, the robot still, the guns and the tank's gun silent, the
    // hand over the rocket button.
    const float heldAt = Where().z;
    EXPECT_NEAR(GameSecondPerSecond(), 0.5f, 1e-4f);
    EXPECT_EQ(Where().z, heldAt);
    EXPECT_EQ(animatorStopped, 1);
    EXPECT_TRUE(GunsSilent());
    EXPECT_FALSE(tankGun.IsShooting());
    EXPECT_TRUE(Object("RocketLesson/Hint/Hand").ActiveSelf());
    Frames(5 * 60);
    EXPECT_EQ(Where().z, heldAt);
    EXPECT_EQ(rocket.ended, 0);

    Tap(RocketButton());
    EXPECT_EQ(rocket.ended, 1);
    EXPECT_FLOAT_EQ(TimeScale(), 1);
    EXPECT_EQ(animatorStarted, 1);
    Frames(1);  // the hint's animation takes its end
    EXPECT_FALSE(Object("RocketLesson/Hint/Hand").ActiveSelf());
    EXPECT_TRUE(tankGun.IsShooting());
    EXPECT_TRUE(GunsShooting());
    // Full speed again: Leg_1 walks 4 m/s, and the tank is still ahead.
    const float releasedAt = Where().z;
    EXPECT_NEAR(GameSecondPerSecond(), 1, 1e-4f);
    EXPECT_NEAR(Where().z - releasedAt, 4, 0.1f);

    // The lesson stays behind: on to the tank's fall and a second rocket,
    // the run never slows again.
    Enemy& tank = *Object("Tank1").GetComponent<Enemy>();
    ASSERT_TRUE(FramesUntil([&] { return tank.IsDied(); }, 40));
    ASSERT_TRUE(FramesUntil([&] { return Launcher().CanShoot(); }, 5));
    Tap(RocketButton());
    EXPECT_EQ(rocket.started, 1);
    EXPECT_FLOAT_EQ(TimeScale(), 1);
    const float afterTank = Where().z;
    Frames(60);
    EXPECT_GT(Where().z, afterTank + 3);
    EXPECT_FALSE(Object("RocketLesson/Hint/Hand").ActiveSelf());
}

TEST_F(LessonScenario, TheGrenadeLessonPointsAtTheWaitingGrenadeUntilItsButtonIsTapped) {
    DressAndStart(2);
    CarryRobotTo({0, 0, 45});  // past the barricade
    ASSERT_TRUE(FramesUntil([&] { return grenade.started > 0; }, 15)) << "robot at " << Where();
    ASSERT_EQ(ActiveScene().FindObjectsOfType<GrenadeBullet>().size(), 1u);
    GrenadeBullet& bullet = *ActiveScene().FindObjectsOfType<GrenadeBullet>()[0];
    EXPECT_TRUE(bullet.IsStopped());

    const float heldAt = Where().z;
    EXPECT_NEAR(GameSecondPerSecond(), 0.5f, 1e-4f);
    EXPECT_EQ(Where().z, heldAt);
    EXPECT_TRUE(GunsSilent());
    EXPECT_FALSE(RocketButton().ActiveSelf());
    // The circle sits over the grenade as the camera sees it.
    GameObject& circle = Object("GrenadeLesson/Circle");
    ASSERT_TRUE(circle.ActiveSelf());
    const Vector3 seen = Get<Camera>().WorldToScreenPoint(bullet.GetTransform().Position());
    const float scale = Object("GrenadeLesson").GetComponent<Canvas>()->ScaleFactor();
    const Vector2 at = circle.GetComponent<RectTransform>()->AnchoredPosition();
    EXPECT_NEAR(at.x, seen.x / scale, 1);
    EXPECT_NEAR(at.y, seen.y / scale, 1);

    Tap(Object("Grenade/ButtonCanvas/DetonateButton"));
    EXPECT_EQ(grenade.ended, 1);
    EXPECT_FLOAT_EQ(TimeScale(), 1);
    EXPECT_FALSE(circle.ActiveSelf());
    EXPECT_TRUE(RocketButton().ActiveSelf());
    const float releasedAt = Where().z;
    Frames(30);
    EXPECT_GT(Where().z, releasedAt + 1);
    // One lesson grenade in the level, then the launcher is quiet.
    Frames(10 * 60);
    EXPECT_TRUE(ActiveScene().FindObjectsOfType<GrenadeBullet>().empty());
    EXPECT_EQ(grenade.started, 1);
}

TEST_F(LessonScenario, TheAimLessonHoldsTheLandedRobotUntilTheFirstDrag) {
    DressAndStart(3);
    Frames(2);  // the drop lands
    EXPECT_GE(aim.started, 1);
    const int startedOnLanding = aim.started;
    const float heldAt = Where().z;
    Frames(60);
    EXPECT_EQ(Where().z, heldAt);
    EXPECT_FLOAT_EQ(TimeScale(), 1);
    EXPECT_EQ(aim.started, startedOnLanding);
    EXPECT_FALSE(RocketButton().ActiveSelf());
    EXPECT_TRUE(Object("AimLesson/Hint").ActiveSelf());
    EXPECT_EQ(Get<DottedLineTarget>().Target(), ActiveScene().Find("Barricade"));

    Input& mouse = engine.Get<Input>();
    mouse.SetPointerPosition({540, 900});
    mouse.PressPointer();
    Frames(1);
    mouse.SetPointerPosition({550, 905});
    Frames(1);
    EXPECT_EQ(aim.ended, 1);
    EXPECT_TRUE(RocketButton().ActiveSelf());
    EXPECT_FALSE(Object("AimLesson/Hint").ActiveSelf());
    mouse.ReleasePointer();
    const float releasedAt = Where().z;
    Frames(30);
    EXPECT_GT(Where().z, releasedAt + 1);
}

}  // namespace
}  // namespace lf
