/*
 * Plays whole grenade flights through the engine and checks how each one ends: by hitting the
 * robot, by a tap on its button, or by the robot's death. Play writes and opens the scene and
 * starts the level, and Launch then steps frames until a grenade exists, so a test calls them in
 * that order. From there the outcome is read from the robot's health, from the number of Boom
 * objects left in the scene, and from the tutorial events.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Game.h"
#include "game/player/Player.h"
#include "game/player/RobotFixture.h"
#include "game/weapons/GrenadeBullet.h"
#include "game/weapons/GrenadeExplosionButton.h"
#include "game/weapons/LaunchGrenadeGun.h"

namespace lf {
namespace {

// A robot (health 100) at the origin, a launcher 3 m ahead firing every
// second grenades of 25 damage at 10 m/s, each with its detonation button.
class GrenadeTest : public test::RobotFixture {
protected:
    // The grenade template has to be on disk before Play, because the launcher in Play's scene
    // refers to it by path. The explosion button component finds the bullet and the Button through
    // the ids inside this template, so renaming an id means changing its reference too.
    void SetUp() override {
        RobotFixture::SetUp();
        content.Write("templates/boom.json", R"({"id": "boom", "name": "Boom"})");
        content.Write("templates/grenade.json", R"({"id": "grenade", "name": "Grenade",
          "layer": "EnemyBullet", "components": [
            {"type": "SphereCollider", "radius": 0.2},
            {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
            {"type": "GrenadeBullet", "_damage": 25, "_speed": 10, "_offset": [0, 1, 0],
             "_impactPrefab": {"template": "templates/boom.json"}, "_showButtonDistance": 2.5,
             "_stopButtonRotationDistance": 1, "_tutorialDistance": 1.6},
            {"type": "GrenadeExplosionButton",
             "_grenadeBullet": {"object": "grenade", "component": "GrenadeBullet"},
             "_button": {"object": "button", "component": "Button"}}],
          "children": [
            {"id": "canvas", "name": "Canvas", "components": [{"type": "Canvas"}],
             "children": [
               {"id": "button", "name": "Button", "components": [
                  {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                   "sizeDelta": [200, 200]},
                  {"type": "Button"}]}]}]})");
    }

    // The flag is spliced into the scene text as the JSON literal true or false, which is why the
    // raw string is cut in two at _isTutorial.
    void Play(bool tutorial = false) {
        Open(std::string(R"({"objects": [
          {"id": "game", "name": "Game", "components": [{"type": "Game", "_player": {"object": "robot"}}]},
          {"id": "robot", "name": "Robot", "layer": "Player", "components": [
             {"type": "Player"}, {"type": "BoxCollider", "center": [0, 1, 0], "size": [1, 2, 1]},
             {"type": "Rigidbody", "isKinematic": true, "useGravity": false}]},
          {"id": "point", "name": "Point", "position": [0, 1, 3]},
          {"id": "launcher", "name": "Launcher", "components": [
             {"type": "LaunchGrenadeGun", "_game": {"object": "game"}, "_player": {"object": "robot"},
              "_cooldownTime": 1, "_bullet": {"template": "templates/grenade.json"},
              "_spawnPoints": [{"object": "point"}], "_isTutorial": )") +
             (tutorial ? "true" : "false") + R"(}]}]})");
        // Health is filled before the level starts, so the tests can count from 100: one hit of 25
        // leaves 75, and a grenade that ends harmlessly leaves 100.
        Robot().Health().AddHealth(100);
        Ticks(1);
        Find<Game>("Game").StartLevel();
    }
    Player& Robot() { return Find<Player>("Robot"); }
    LaunchGrenadeGun& Launcher() { return Find<LaunchGrenadeGun>("Launcher"); }
    // Looks at root objects only, and skips those already marked destroyed, so a grenade or burst
    // that has ended in the current frame is not counted.
    int Count(const std::string& name) {
        int n = 0;
        for (GameObject* root : engine->ActiveScene()->Roots())
            if (root->Name() == name && !root->IsDestroyed()) ++n;
        return n;
    }
    GrenadeBullet* Grenade() {
        GameObject* o = engine->ActiveScene()->Find("Grenade");
        return o ? o->GetComponent<GrenadeBullet>() : nullptr;
    }
    // Frames until the first grenade is out.
    void Launch() {
        // The limit of 120 frames keeps a launcher that never fires from hanging the test. A
        // failed ASSERT leaves only this helper, not the test that called it.
        for (int i = 0; i < 120 && !Grenade(); ++i) Ticks(1);
        ASSERT_NE(Grenade(), nullptr);
    }
};

TEST_F(GrenadeTest, AGrenadeThatIsNotTappedHitsTheRobot) {
    Play();
    Launch();
    Ticks(40);
    EXPECT_EQ(Robot().Health().Value(), 75);
    EXPECT_EQ(Count("Boom"), 1);
}

TEST_F(GrenadeTest, ATapDetonatesItHarmlesslyAndRaisesNothingElse) {
    Play();
    Launch();
    int ended = 0;
    Grenade()->TutorialEnded.Subscribe([&] { ++ended; });
    // The grenade starts 3 m out, beyond its _showButtonDistance of 2.5, so the button has to be
    // waited for. The limit of 40 frames ends the wait if it never shows.
    for (int i = 0; i < 40 && !Find<GrenadeExplosionButton>("Grenade").IsShow(); ++i) Ticks(1);
    ASSERT_TRUE(Find<GrenadeExplosionButton>("Grenade").IsShow());
    // Click is called on the component directly, so this test does not depend on pointer routing;
    // DetonatedInTheFrameItLands covers that path.
    engine->ActiveScene()->Find("Grenade/Canvas/Button")->GetComponent<Button>()->Click();
    Ticks(30);
    EXPECT_EQ(Robot().Health().Value(), 100);
    EXPECT_EQ(Count("Boom"), 1);
    EXPECT_EQ(ended, 0);
}

// The tap is released in the very frame the grenade would touch the robot.
// Taps are routed before the frame's physics steps, so the tap wins: the
// grenade ends once, harmlessly, with one burst, and its contact in that
// frame hurts nobody.
TEST_F(GrenadeTest, DetonatedInTheFrameItLands) {
    Play();
    Launch();
    int landing = 0;
    // Measures the flight: landing becomes the number of the frame, counted from the launch, in
    // which an untapped grenade disappears. The health check below confirms that it ended by
    // hitting.
    while (Grenade() && landing < 60) {
        Ticks(1);
        ++landing;
    }
    ASSERT_LT(landing, 60);
    ASSERT_EQ(Robot().Health().Value(), 75);

    // The same flight again on a fresh engine, with a finger on the button
    // released in that frame.
    SetUp();
    Play();
    Launch();
    // Stops one frame short of the measured landing, so the single frame run after the release is
    // the one in which the first flight hit. This relies on both flights taking the same number of
    // frames.
    for (int i = 0; i < landing - 1; ++i) Ticks(1);
    ASSERT_NE(Grenade(), nullptr);
    Input& input = engine->Get<Input>();
    GameObject& button = *engine->ActiveScene()->Find("Grenade/Canvas/Button");
    ASSERT_TRUE(button.ActiveSelf());
    input.SetPointerPosition(RectTransform::ScreenRectOf(button).Center());
    input.PressPointer();
    Ticks(0);
    input.ReleasePointer();
    Ticks(1);
    EXPECT_EQ(Grenade(), nullptr);
    // Extra frames give a late second burst or a late hit time to show up before the counts are
    // checked.
    Ticks(10);
    EXPECT_EQ(Count("Boom"), 1);
    EXPECT_EQ(Robot().Health().Value(), 100);
}

TEST_F(GrenadeTest, TheRobotsDeathDetonatesAGrenadeInFlight) {
    Play();
    Launch();
    Robot().TakeDamage(100);
    Ticks(1);
    EXPECT_EQ(Grenade(), nullptr);
    EXPECT_EQ(Count("Boom"), 1);
    Ticks(120);
    EXPECT_EQ(Count("Grenade"), 0);  // and the launcher stops
}

TEST_F(GrenadeTest, ATutorialLauncherFiresOneGrenadeThatWaitsForItsTap) {
    Play(true);
    int shown = 0, ended = 0;
    // Both events are subscribed to before the launch, so that nothing raised during the flight is
    // missed.
    Launcher().TutorialShowed.Subscribe([&] { ++shown; });
    Launcher().TutorialEnded.Subscribe([&] { ++ended; });
    Launch();
    Ticks(120);
    ASSERT_NE(Grenade(), nullptr);
    EXPECT_TRUE(Grenade()->IsStopped());
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Count("Grenade"), 1);
    Button& button = *engine->ActiveScene()->Find("Grenade/Canvas/Button")->GetComponent<Button>();
    EXPECT_TRUE(button.Interactable());
    button.Click();
    // No frame runs between the click and this check, so the launcher has to pass the event on
    // within the click itself.
    EXPECT_EQ(ended, 1);
    Ticks(240);
    EXPECT_EQ(Count("Grenade"), 0);
    EXPECT_EQ(Robot().Health().Value(), 100);
}

}  // namespace
}  // namespace lf
