// The cameras of the real level-1 scene, played headless: the garage's menu
// camera, the run's game camera after the menu sequence, the fight camera at
// the arena's trigger and back after the won fight, and a fresh set of cameras
// after a restart.
#include <gtest/gtest.h>

#include "engine/graphics/Camera.h"
#include "engine/graphics/CameraBrain.h"
#include "engine/graphics/CameraRegistry.h"
#include "engine/graphics/VirtualCamera.h"
#include "game/core/Game.h"
#include "game/garage/GarageSceneFixture.h"
#include "game/presentation/CameraSwitcher.h"

namespace lf {
namespace {

class CameraScenario : public test::GarageSceneFixture {
protected:
    CameraScenario() {
        CameraSwitcher::Reset();
        for (const char* kind : {"Head", "Arm", "Body", "Leg"})
            Wear((std::string(kind) + "ID").c_str(), 0, std::string(kind) + "_1");
        for (const char* limb : {"Head_1", "Arm_1", "Body_1", "Leg_1"}) Store().SetInt(limb, 1);
    }
    ~CameraScenario() override { CameraSwitcher::Reset(); }

    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) engine.Tick(FRAME);
    }
    VirtualCamera& View(const char* name) {
        return *Object(std::string("CameraRig/") + name).GetComponent<VirtualCamera>();
    }
    VirtualCamera* Live() { return engine.Get<CameraRegistry>().Live(); }
    Vector3 Lens() { return Get<Camera>().GetTransform().Position(); }
    bool Settled() { return !Get<CameraBrain>().IsBlending(); }
};

TEST_F(CameraScenario, TheCamerasGoFromTheGarageToTheRunToTheFightAndBackAndAfreshOnRestart) {
    Load(1);
    EXPECT_EQ(Live(), &View("MenuCamera"));
    EXPECT_EQ(CameraSwitcher::Cameras().size(), 3u);
    Seconds(0.1f);
    EXPECT_TRUE(Approximately(Lens(), View("MenuCamera").State(0).position));

    Tap(BattleWidget());
    Seconds(1.3f);
    EXPECT_EQ(Live(), &View("MenuCamera"));  // the menu sequence is still playing
    Seconds(0.2f);
    EXPECT_EQ(Live(), &View("GameCamera"));
    Seconds(1.1f);
    ASSERT_TRUE(Settled());
    // Behind and above the walking robot.
    const Vector3 robot = Robot().GetTransform().Position();
    EXPECT_GT(robot.z, 5);
    EXPECT_TRUE(Approximately(Lens(), robot + Vector3{0, 6, -8}, 0.3f)) << Lens() << robot;
    // Its own striking parts do not count as blows against it.
    EXPECT_EQ(ActiveScene().Find("DamagedEffect"), nullptr);

    // Carried to just before the arena: its trigger starts the fight with the ground monster.
    Robot().GetTransform().SetPosition({0, 0, 157});
    for (int i = 0; i < 120 && Live() != &View("FightCamera"); ++i) engine.Tick(FRAME);
    ASSERT_EQ(Live(), &View("FightCamera"));
    Seconds(1.1f);
    EXPECT_TRUE(Approximately(Lens(), View("FightCamera").PathPoint(2), 0.01f));
    // The robot and the monster's head (its jaw hangs from it) are both on screen.
    for (const char* what : {"Robot", "GodzillaArena/Godzilla/Model/Jaw"}) {
        const Vector3 at = Get<Camera>().WorldToViewportPoint(Object(what).GetTransform().Position());
        EXPECT_TRUE(at.x > 0 && at.x < 1 && at.y > 0 && at.y < 1 && at.z > 0) << what << " " << at;
    }

    Get<Game>().WinInBattle();
    Seconds(1.4f);
    EXPECT_EQ(Live(), &View("FightCamera"));
    Seconds(0.2f);
    EXPECT_EQ(Live(), &View("GameCamera"));

    Get<Game>().RestartLevel();
    engine.Tick(FRAME);
    ASSERT_EQ(engine.Get<SceneManager>().ActiveSceneBuildIndex(), 1);
    EXPECT_EQ(Live(), &View("MenuCamera"));
    EXPECT_EQ(CameraSwitcher::ActiveCamera(), &View("MenuCamera"));
    // Only the reloaded scene's three cameras are registered.
    ASSERT_EQ(CameraSwitcher::Cameras().size(), 3u);
    for (const auto& camera : CameraSwitcher::Cameras()) EXPECT_TRUE(camera);
}

}  // namespace
}  // namespace lf
