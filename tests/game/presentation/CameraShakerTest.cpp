/*
 * Raises the events that CameraShaker listens to and reads the resulting noise gain of the camera.
 * Landings, heavy hits and rocket launches shake strongly, gun shots softly, and a new shake
 * replaces the running one. The exception is a launch, which holds off gun shots until a wait has
 * ended. Tests raise an event, advance time in 0.05 s frames and compare the gain with the linear
 * fade.
 */
#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "engine/graphics/VirtualCamera.h"
#include "game/player/DownMover.h"
#include "game/player/Player.h"
#include "game/player/RobotFixture.h"
#include "game/presentation/CameraShaker.h"
#include "game/weapons/Weapon.h"

namespace lf {

// A weapon the test fires by hand.
class ShakerTestGun final : public Weapon {
public:
    // Handed out by reference, so the shaker subscribes to the very event that Fire raises.
    Event<>& Shooted() override { return _shooted; }
    void Fire() { _shooted.Raise(); }

private:
    Event<> _shooted;
};

// Lets the scene below create the gun by its type name, like the game's own components.
LF_REGISTER_COMPONENT(ShakerTestGun);

namespace {

// Strong shakes: gain 2 for 0.5 s; gun shots: gain 0.5 for 0.2 s.
const char* const SHAKER_SCENE = R"({"objects": [
  {"id": "robot", "name": "Robot", "components": [
     {"type": "Player"},
     {"type": "DownMover"},
     {"type": "PlayerWeaponsHolder",
      "_automaticWeapons": [{"object": "gun_1", "component": "ShakerTestGun"},
                            {"object": "gun_2", "component": "ShakerTestGun"}]}],
   "children": [
     {"id": "gun_1", "name": "Gun1", "components": [{"type": "ShakerTestGun"}]},
     {"id": "gun_2", "name": "Gun2", "components": [{"type": "ShakerTestGun"}]},
     {"id": "launcher", "name": "Launcher", "components": [{"type": "ShakerTestGun"}]}]},
  {"id": "cam", "name": "Cam", "components": [
     {"type": "VirtualCamera", "noise": {"amplitude": 1, "gain": 0}}]},
  {"id": "shaker", "name": "Shaker", "components": [
     {"type": "CameraShaker", "_player": {"object": "robot", "component": "Player"},
      "_virtualCamera": {"object": "cam", "component": "VirtualCamera"},
      "_downMover": {"object": "robot", "component": "DownMover"},
      "_playerWeapons": {"object": "robot", "component": "PlayerWeaponsHolder"},
      "_rocketLauncher": {"object": "launcher", "component": "ShakerTestGun"},
      "_highIntensity": 2, "_longTime": 0.5, "_lowIntensity": 0.5, "_shortTime": 0.2}]}
]})";

class CameraShakerTest : public test::RobotFixture {
protected:
    static constexpr float STEP = 0.05f;

    void SetUp() override {
        RobotFixture::SetUp();
        Open(SHAKER_SCENE);
        // Enough health to survive the test hits of 29 and 30, so that damage shakes the camera
        // without killing the robot.
        Robot().Health().AddHealth(1000);
        Ticks(1, STEP);
    }
    // Rounds to whole frames, so 0.35 s is 7 steps even if the float division comes out slightly
    // low.
    void Seconds(float s) { Ticks(static_cast<int>(s / STEP + 0.5f), STEP); }

    float Gain() { return Find<VirtualCamera>("Cam").Noise().gain; }
    Player& Robot() { return Find<Player>("Robot"); }
    CameraShaker& Shaker() { return Find<CameraShaker>("Shaker"); }
    void Shot(const char* gun = "Robot/Gun1") { Find<ShakerTestGun>(gun).Fire(); }
    void Launch() { Find<ShakerTestGun>("Robot/Launcher").Fire(); }
    // Raises the landing directly; the scene has no ground and needs no fall.
    void Land() { Find<DownMover>("Robot").Landed.Raise(); }
};

// Half way through 0.5 s the gain is 2 * 0.25 / 0.5 = 1. The end is compared exactly, since a tiny
// rest would keep the camera trembling, and the extra 0.5 s shows that it does not run below zero.
TEST_F(CameraShakerTest, AStrongShakeFadesLinearlyToExactlyZero) {
    Land();
    EXPECT_FLOAT_EQ(Gain(), 2);
    Seconds(0.25f);
    EXPECT_NEAR(Gain(), 1, 1e-4f);
    Seconds(0.25f);
    EXPECT_EQ(Gain(), 0);
    Seconds(0.5f);
    EXPECT_EQ(Gain(), 0);
}

// Uses the second gun of the holder's list, so subscribing to the first alone would fail. After
// 0.1 of 0.2 s, half of 0.5 is left.
TEST_F(CameraShakerTest, EveryGunOfTheHolderShakesSoftly) {
    Shot("Robot/Gun2");
    EXPECT_FLOAT_EQ(Gain(), 0.5f);
    Seconds(0.1f);
    EXPECT_NEAR(Gain(), 0.25f, 1e-4f);
    Seconds(0.15f);  // frame times need not add up to the length exactly
    EXPECT_EQ(Gain(), 0);
}

TEST_F(CameraShakerTest, AShakeRaisedWhileOneRunsReplacesItWhateverTheirStrengths) {
    Land();
    Seconds(0.1f);
    Shot();  // a soft shot cuts a landing's strong shake short
    EXPECT_FLOAT_EQ(Gain(), 0.5f);
    EXPECT_FLOAT_EQ(Shaker().ShakeTimer(), 0.2f);
    // The soft shake has run out by now. The landing's own shake would still be at 2 * 0.15 / 0.5
    // = 0.6, so nothing of it may come back.
    Seconds(0.25f);
    EXPECT_EQ(Gain(), 0);

    Shot();
    Seconds(0.1f);
    Land();  // and a landing replaces a soft one
    EXPECT_FLOAT_EQ(Gain(), 2);
    // Half of the strong length, counted from the landing: the replaced shot's timer plays no
    // part.
    Seconds(0.25f);
    EXPECT_NEAR(Gain(), 1, 1e-4f);
}

TEST_F(CameraShakerTest, ARocketsShakeIsProtectedFromGunShotsUntilItsWaitEnds) {
    Launch();
    EXPECT_TRUE(Shaker().IsRocket());
    Seconds(0.1f);
    // Taken just before the shot, so the check needs no assumption about how far the fade has
    // come.
    const float fading = Gain();
    Shot();
    EXPECT_FLOAT_EQ(Gain(), fading);
    Seconds(0.45f);
    EXPECT_FALSE(Shaker().IsRocket());
    Shot();
    EXPECT_FLOAT_EQ(Gain(), 0.5f);
}

// A heavy hit and a launch each start a 0.5 s wait, and the end of either clears the same rocket
// flag. The hit's wait ends at 0.5 s, the launch's at 0.7 s; at 0.55 s the flag is already down
// and a shot gets through.
TEST_F(CameraShakerTest, AHeavyHitJustBeforeALaunchShortensTheRocketsProtection) {
    Robot().TakeDamage(29);
    EXPECT_EQ(Gain(), 0);  // below 30: no shake
    Robot().TakeDamage(30);
    EXPECT_FLOAT_EQ(Gain(), 2);
    Seconds(0.2f);
    Launch();
    Seconds(0.35f);  // the hit's wait is over, the launch's is not
    EXPECT_FALSE(Shaker().IsRocket());
    Shot();
    EXPECT_FLOAT_EQ(Gain(), 0.5f);
}

// A length of 0 leaves nothing to fade over, so the gain stays at 3 until another shake replaces
// it.
TEST_F(CameraShakerTest, AShakeOfNoLengthSetsTheGainAndNeverFades) {
    Shaker().ShakeCamera(3, 0);
    Seconds(1);
    EXPECT_FLOAT_EQ(Gain(), 3);
    Shot();
    EXPECT_FLOAT_EQ(Gain(), 0.5f);
}

// SetUp has enabled the shaker once already, so a count of 1 after switching it off and on shows
// that disabling unsubscribes. A handler left behind would make it 2.
TEST_F(CameraShakerTest, EnabledTwiceItHearsEachGunOnceAndDisabledNothing) {
    Object("Shaker").SetActive(false);
    Object("Shaker").SetActive(true);
    EXPECT_EQ(Find<ShakerTestGun>("Robot/Gun1").Shooted().Count(), 1u);
    Object("Shaker").SetActive(false);
    for (const char* gun : {"Robot/Gun1", "Robot/Gun2", "Robot/Launcher"})
        EXPECT_TRUE(Find<ShakerTestGun>(gun).Shooted().Empty()) << gun;
    // Hits and landings are let go as well as the three weapons, so no source keeps a handler into
    // the disabled shaker.
    EXPECT_TRUE(Robot().DamageTook.Empty());
    EXPECT_TRUE(Find<DownMover>("Robot").Landed.Empty());
    Shot();
    Launch();
    Land();
    EXPECT_EQ(Gain(), 0);
}

}  // namespace
}  // namespace lf
