#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "game/ui/LessonFixture.h"
#include "game/ui/RocketButtonTutorial.h"
#include "game/weapons/Machinegun.h"

namespace lf {
namespace {

// Level 1's rocket lesson, its volume at z 106 across the track.
class RocketButtonTutorialTest : public test::LessonFixture {
protected:
    void SetUp() override { DressAndStart(1); }
    // Carried up to the volume, then walked in.
    void WalkIn() {
        CarryRobotTo({0, 0, 104});
        ASSERT_TRUE(FramesUntil([&] { return rocket.started > 0; }, 2));
        Frames(1);  // the hint's animation takes its start
    }
    RocketButtonTutorial& Lesson() { return Get<RocketButtonTutorial>(); }
    Machinegun* TankGun() {
        GameObject* gun = ActiveScene().Find("Tank1/Gun");
        return gun ? gun->GetComponent<Machinegun>() : nullptr;
    }
    bool HandShown() { return Object("RocketLesson/Hint/Hand").ActiveSelf(); }
};

TEST_F(RocketButtonTutorialTest, OnlyTheRobotStartsItAndAShotBeforeItDoesNothing) {
    // Something else on the robot's layer crosses the volume.
    GameObject& other = ActiveScene().CreateObject("Crate");
    other.SetLayer(*engine.Get<Layers>().NameToLayer("Player"));
    other.AddComponent<Rigidbody>().SetIsKinematic(true);
    other.AddComponent<BoxCollider>().SetSize({1, 1, 1});
    other.GetTransform().SetPosition({0, 1, 106});
    Frames(3);
    EXPECT_EQ(rocket.started, 0);

    Tap(RocketButton());
    EXPECT_EQ(rocket.ended, 0);
    EXPECT_EQ(animatorStarted, 0);
    EXPECT_FALSE(Lesson().IsActive());
}

TEST_F(RocketButtonTutorialTest, EveryLaterShotEndsItAgainAndRestartsTheGuns) {
    WalkIn();
    Tap(RocketButton());
    ASSERT_EQ(rocket.ended, 1);

    Get<PlayerWeaponsHolder>().StopShooting();
    TankGun()->StopShooting();
    ASSERT_TRUE(FramesUntil([&] { return Launcher().CanShoot(); }, 5));
    Tap(RocketButton());
    EXPECT_EQ(rocket.ended, 2);
    EXPECT_EQ(rocket.started, 1);
    EXPECT_TRUE(GunsShooting());
    EXPECT_TRUE(TankGun()->IsShooting());
    EXPECT_FLOAT_EQ(TimeScale(), 1);
}

TEST_F(RocketButtonTutorialTest, ATankGoneBeforeTheShotIsLeftAlone) {
    WalkIn();
    Destroy(Object("Tank1"));
    Frames(1);
    ASSERT_EQ(TankGun(), nullptr);
    Tap(RocketButton());
    EXPECT_EQ(rocket.ended, 1);
    EXPECT_TRUE(GunsShooting());
    EXPECT_FLOAT_EQ(TimeScale(), 1);
}

// The button the lesson points at may be away (hidden) or refusing taps
// (reloading) as the robot walks in: the lesson shows it and waits for the
// shot that the reload allows.
TEST_F(RocketButtonTutorialTest, AHiddenOrReloadingButtonIsShownAndWaitedFor) {
    CarryRobotTo({0, 0, 100});
    Tap(RocketButton());
    ASSERT_FALSE(Launcher().CanShoot());
    RocketButton().SetActive(false);
    WalkIn();
    EXPECT_TRUE(RocketButton().ActiveSelf());
    EXPECT_TRUE(HandShown());
    Tap(RocketButton());
    EXPECT_EQ(rocket.ended, 0);
    EXPECT_FLOAT_EQ(TimeScale(), 0.5f);

    // The 4 s reload runs on game time: 8 s of frames at half speed.
    EXPECT_TRUE(FramesUntil([&] { return Launcher().CanShoot(); }, 9));
    Tap(RocketButton());
    EXPECT_EQ(rocket.ended, 1);
    EXPECT_FLOAT_EQ(TimeScale(), 1);
}

TEST_F(RocketButtonTutorialTest, TheRobotsDeathEndsItSoTimeRunsAgain) {
    WalkIn();
    ASSERT_FLOAT_EQ(TimeScale(), 0.5f);
    Robot().TakeDamage(10000);
    ASSERT_TRUE(Robot().IsDied());
    EXPECT_FLOAT_EQ(TimeScale(), 1);
    EXPECT_EQ(rocket.ended, 1);
    EXPECT_FALSE(Lesson().IsActive());
    Frames(2);
    EXPECT_FALSE(HandShown());
    // The dead robot is not set walking and its guns stay silent.
    EXPECT_EQ(animatorStarted, 0);
    EXPECT_TRUE(GunsSilent());

    // A second death report ends nothing more.
    Robot().Die();
    EXPECT_EQ(rocket.ended, 1);

    // The restart opens the level at full speed.
    TheGame().RestartLevel();
    Frames(2);
    EXPECT_FLOAT_EQ(TimeScale(), 1);
}

}  // namespace
}  // namespace lf
