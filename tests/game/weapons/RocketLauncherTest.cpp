/*
 * Tests the rocket launcher together with what surrounds it on the robot and the canvas: the
 * button that fires it, the ring that shows its reload, the holder that exposes it and the
 * detector that picks its target. SetUp opens one scene with all of them wired up, and the tests
 * fire by clicking the button or by calling the launcher. Results are read from the shot counter,
 * the recorded Reloaded values, the ring's fill and the rocket's path.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/player/Player.h"
#include "game/weapons/PlayerWeaponsHolder.h"
#include "game/weapons/RocketFixture.h"
#include "game/weapons/RocketLauncher.h"
#include "game/weapons/TargetDetector.h"
#include "game/world/Enemy.h"

namespace lf {

namespace {

// The robot with its launcher (2 s reload), target detection 0..20 m ahead,
// and the button and reload ring of the launcher on a canvas.
const char* const LAUNCHER_SCENE = R"({"objects": [
  {"id": "robot", "name": "Robot", "layer": "Player", "components": [
     {"type": "Player"},
     {"type": "MoverOptions"},
     {"type": "PlayerWeaponsHolder",
      "_rocketLauncher": {"object": "launcher", "component": "RocketLauncher"}}],
   "children": [
     {"id": "launcher", "name": "Launcher", "position": [0, 2, 0], "components": [
        {"type": "RocketLauncher", "_targetDetector": {"object": "detector", "component": "TargetDetector"},
         "_muzzleflare": {"template": "templates/flash.json"}, "_shootPoint": {"object": "muzzle"},
         "_bullet": {"template": "templates/rocket.json"}, "_cooldownTime": 2}],
      "children": [{"id": "muzzle", "name": "Muzzle", "position": [0, 0, 0.5]}]},
     {"id": "detector", "name": "Detector", "layer": "Detector", "components": [
        {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
        {"type": "BoxCollider", "isTrigger": true, "center": [0, 1, 10], "size": [20, 8, 20]},
        {"type": "TargetDetector", "_player": {"object": "robot", "component": "Player"},
         "_playerWeapons": {"object": "robot", "component": "PlayerWeaponsHolder"},
         "_moverOptions": {"object": "robot", "component": "MoverOptions"}}]}]},
  {"id": "canvas", "name": "Canvas", "components": [{"type": "Canvas"}], "children": [
     {"id": "button", "name": "RocketButton", "components": [
        {"type": "RectTransform"}, {"type": "Button"},
        {"type": "RocketLauncherButton", "_rocketLauncher": {"object": "launcher", "component": "RocketLauncher"},
         "_button": {"object": "button", "component": "Button"}}]},
     {"id": "ring", "name": "Ring", "components": [
        {"type": "RectTransform"}, {"type": "Image", "fillAmount": 1},
        {"type": "ReloadingView", "_rocketLauncher": {"object": "launcher", "component": "RocketLauncher"},
         "_reloadingImage": {"object": "ring", "component": "Image"}}]}]}
]})";

class RocketLauncherTest : public test::RocketFixture {
protected:
    // Eight frames of 0.25 s make exactly the 2 s reload, with no rounding, so tests can name the
    // frame in which the launcher is loaded again.
    static constexpr float DT = 0.25f;

    // The base step comes first because it writes the rocket and flash templates that the scene
    // refers to.
    void SetUp() override {
        RocketFixture::SetUp();
        Open(LAUNCHER_SCENE);
        robot = &Find<Player>("Robot");
        robot->Health().AddHealth(100);
        launcher = &Find<RocketLauncher>("Robot/Launcher");
        button = &Find<Button>("Canvas/RocketButton");
        ring = &Find<Image>("Canvas/Ring");
        launcher->Shooted().Subscribe([this] { ++shots; });
        launcher->Reloaded.Subscribe([this](float t) { reloads.push_back(t); });
    }
    // The kind must be one for which the fixture wrote a template: Soldier, Vehicle or
    // AttackHelicopter. The component is looked up through the common base Enemy, so one helper
    // serves them all.
    Enemy& PlaceEnemy(const std::string& kind, Vector3 at) {
        return *Spawn("templates/" + kind + ".json", at).GetComponent<Enemy>();
    }

    Player* robot = nullptr;
    RocketLauncher* launcher = nullptr;
    Button* button = nullptr;
    Image* ring = nullptr;
    int shots = 0;
    std::vector<float> reloads;
};

TEST_F(RocketLauncherTest, TheHolderKnowsTheLauncher) {
    // Compares addresses: the holder must return the very launcher of the scene.
    EXPECT_EQ(Find<PlayerWeaponsHolder>("Robot").RocketLauncher(), launcher);
}

TEST_F(RocketLauncherTest, TheButtonFiresOnlyWhenLoaded) {
    button->Click();
    EXPECT_EQ(shots, 1);
    EXPECT_EQ(Count("Rocket"), 1);
    EXPECT_EQ(Count("Flash"), 1);
    EXPECT_FALSE(launcher->CanShoot());
    Ticks(4, DT);  // 1 s into the reload
    button->Click();
    EXPECT_EQ(shots, 1);
    // Reloaded is raised when a reload begins and carries its length in seconds, hence a single 2
    // although the reload is only half done.
    ASSERT_EQ(reloads, std::vector<float>{2});  // not restarted by the second click
    Ticks(4, DT);                               // the first reload ends on time
    EXPECT_TRUE(launcher->CanShoot());
    button->Click();
    EXPECT_EQ(shots, 2);
}

TEST_F(RocketLauncherTest, TryShootAsksTheSameQuestionShootDoesNot) {
    launcher->TryShoot();
    launcher->TryShoot();
    EXPECT_EQ(shots, 1);
    // Shoot does not ask whether the launcher is loaded, so it fires in the middle of the reload
    // in which the second TryShoot did nothing.
    launcher->Shoot();
    EXPECT_EQ(shots, 2);
}

TEST_F(RocketLauncherTest, TheReloadTakesTwiceAsLongAtHalfTimeScale) {
    engine->GetTime().SetTimeScale(0.5f);
    button->Click();
    // The reload runs on scaled time: 15 frames give 15 * 0.25 * 0.5 = 1.875 s, just short of 2,
    // and the sixteenth completes it.
    Ticks(15, DT);
    EXPECT_FALSE(launcher->CanShoot());
    Ticks(1, DT);
    EXPECT_TRUE(launcher->CanShoot());
    EXPECT_FLOAT_EQ(ring->FillAmount(), 1);
    engine->GetTime().SetTimeScale(1);
}

TEST_F(RocketLauncherTest, TheRingFillsOverTheReloadFromTheFrameOfTheShot) {
    // A frame has to run before the click, so that there is a frame time of 0.25 s for the ring's
    // first step to use.
    Ticks(1, DT);
    button->Click();  // the first step comes at once, with this frame's time
    EXPECT_FLOAT_EQ(ring->FillAmount(), DT / 2);
    Ticks(3, DT);
    // Four steps by now, one in the click and three in the frames: 4 * 0.25 / 2 = 0.5.
    EXPECT_FLOAT_EQ(ring->FillAmount(), 4 * DT / 2);
    // With these the steps would add up to 1.5, so the check also shows that the fill stops at 1.
    Ticks(8, DT);
    EXPECT_FLOAT_EQ(ring->FillAmount(), 1);  // and stays full
}

TEST_F(RocketLauncherTest, ADeactivatedLauncherStaysUnloaded) {
    button->Click();
    // Deactivating the object drops the running reload and activating it again does not resume it.
    // The 12 frames below make 3 s, longer than the reload, and the launcher is still not loaded.
    Object("Robot/Launcher").SetActive(false);
    Object("Robot/Launcher").SetActive(true);
    Ticks(12, DT);
    EXPECT_FALSE(launcher->CanShoot());
}

TEST_F(RocketLauncherTest, SendsTheRocketAfterTheNearestVehicleAheadBeforeASoldier) {
    PlaceEnemy("Soldier", {0, 0, 5});
    Enemy& far = PlaceEnemy("Vehicle", {4, 0, 15});
    // The detector's box starts at z = 0. This vehicle's own box reaches from z = -0.9 to 0.1, so
    // it touches the detector and is listed, while its position is already behind.
    PlaceEnemy("Vehicle", {-2, 0, -0.4f});  // listed but passed: behind the detector
    // One frame lets the detector register the enemies before the shot asks for a target.
    Ticks(1, 0.02f);
    launcher->Shoot();
    GameObject* rocket = engine->ActiveScene()->Find("Rocket");
    ASSERT_NE(rocket, nullptr);
    Ticks(1, 0.02f);
    // The way flown is measured from the muzzle, which is at (0, 2, 0.5): the launcher at height 2
    // plus 0.5 m forward. Both directions are normalized, so only the heading is compared and not
    // the distance.
    const Vector3 way = (rocket->GetTransform().Position() - Vector3(0, 2, 0.5f)).Normalized();
    EXPECT_LT(Vector3::Distance(way, (far.Position() - Vector3(0, 2, 0.5f)).Normalized()), 1e-3f);
}

TEST_F(RocketLauncherTest, WithNothingAheadTheRocketFliesStraightOut) {
    launcher->GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
    launcher->Shoot();
    Ticks(2, 0.05f);
    const Vector3 at = engine->ActiveScene()->Find("Rocket")->GetTransform().Position();
    // Turned by 90 degrees, the muzzle is at x = 0.5 and points along +x; two frames of 0.05 s at
    // 10 m/s add 1 m, which makes 1.5.
    EXPECT_LT(Vector3::Distance(at, Vector3(1.5f, 2, 0)), 1e-3f);
}

}  // namespace

}  // namespace lf
