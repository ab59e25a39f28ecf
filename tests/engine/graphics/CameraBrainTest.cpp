/*
 * Checks how a CameraBrain picks one VirtualCamera from its scene and drives the real Camera on
 * its own object with that camera's pose and lens. The fixture builds an engine, a scene and a
 * main camera for each test, and Make adds virtual cameras beside them. Most tests change a
 * priority, target or position, call engine.Tick so the brain can act on it, and then read the
 * real camera. Blend tests depend on the exact sum of their tick times, while the cut tests set
 * the default blend to 0.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/CameraBrain.h"
#include "engine/graphics/VirtualCamera.h"
#include "engine/scene/Instantiate.h"

namespace lf {
namespace {

class CameraBrainTest : public testing::Test {
protected:
    // The engine must stay first: members are initialised in order of declaration, and the
    // references below are all bound to things that come from it.
    Engine engine{EngineOptions{.echoLog = false}};
    Scene& scene = engine.CreateScene("Test");
    GameObject& cameraObject = scene.CreateObject("Main Camera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    CameraBrain& brain = cameraObject.AddComponent<CameraBrain>();

    // The scene keeps the new object and the caller gets a reference. The order of calls matters,
    // since among equal priorities the camera made last goes live.
    VirtualCamera& Make(const std::string& name, int priority, Vector3 position, float fov = 60) {
        GameObject& o = scene.CreateObject(name);
        o.GetTransform().SetPosition(position);
        VirtualCamera& v = o.AddComponent<VirtualCamera>();
        v.SetPriority(priority);
        v.Lens().fieldOfView = fov;
        return v;
    }
    Vector3 CameraPosition() const { return cameraObject.GetTransform().Position(); }
};

TEST_F(CameraBrainTest, HighestPriorityIsLiveAndDrivesPoseAndLens) {
    Make("Low", 5, {0, 0, 0}, 40);
    VirtualCamera& high = Make("High", 10, {1, 2, 3}, 70);
    // With 99 this one would win over 10 if the brain looked at priority alone, so it shows that
    // disabled cameras are skipped.
    Make("Highest but off", 99, {9, 9, 9}).SetEnabled(false);
    engine.Tick(0.1f);
    EXPECT_EQ(brain.ActiveVirtualCamera(), &high);
    EXPECT_FALSE(brain.IsBlending());  // the first camera is a cut
    EXPECT_TRUE(Approximately(CameraPosition(), {1, 2, 3}));
    EXPECT_FLOAT_EQ(camera.FieldOfView(), 70);
}

TEST_F(CameraBrainTest, TieGoesToTheMostRecentlyRaised) {
    VirtualCamera& a = Make("A", 10, {1, 0, 0});
    VirtualCamera& b = Make("B", 10, {2, 0, 0});
    // Without a blend each switch is a cut, so the camera stands on the winner's pose after a
    // single tick.
    brain.SetDefaultBlend(0);
    engine.Tick(0.1f);
    EXPECT_EQ(brain.ActiveVirtualCamera(), &b);
    a.SetPriority(10);  // same value, raised again
    engine.Tick(0.1f);
    EXPECT_EQ(brain.ActiveVirtualCamera(), &a);
    b.SetEnabled(false);
    b.SetEnabled(true);  // enabling raises too
    engine.Tick(0.1f);
    EXPECT_EQ(brain.ActiveVirtualCamera(), &b);
    EXPECT_TRUE(Approximately(CameraPosition(), {2, 0, 0}));
}

TEST_F(CameraBrainTest, BlendsFromThePreviousCameraEasingInAndOut) {
    brain.SetDefaultBlend(1);
    // Menu at 10 beats Game at 0, so the first tick cuts to Menu at x = 0 and the later raise of
    // Game has a pose to blend from.
    Make("Menu", 10, {0, 0, 0}, 40);
    VirtualCamera& game = Make("Game", 0, {10, 0, 0}, 80);
    engine.Tick(0.1f);
    game.SetPriority(20);
    engine.Tick(0.1f);  // the blend begins on the old pose
    EXPECT_TRUE(brain.IsBlending());
    EXPECT_EQ(brain.ActiveVirtualCamera(), &game);
    EXPECT_TRUE(Approximately(CameraPosition(), {0, 0, 0}));
    // The tick that started the blend added no time to it, so 0.25 s of 1 s have now passed.
    // Smooth step gives 3 x 0.0625 - 2 x 0.015625 = 0.15625, which puts x at about 1.56, where a
    // straight line would give 2.5.
    engine.Tick(0.25f);
    // Ease in-out: a quarter of the time covers less than a quarter of the way.
    EXPECT_NEAR(CameraPosition().x, 10 * Mathf::SmoothStep(0, 1, 0.25f), 1e-3f);
    EXPECT_LT(CameraPosition().x, 2.5f);
    // At half time the eased and the straight curve meet: x is 5, and the field of view is 60,
    // midway between 40 and 80. Pose and lens share one blend weight.
    engine.Tick(0.25f);
    EXPECT_NEAR(CameraPosition().x, 5, 1e-3f);
    EXPECT_NEAR(camera.FieldOfView(), 60, 1e-3f);
    // These two bring the blend time to exactly 1 s, where it ends and the target's own values
    // hold.
    engine.Tick(0.25f);
    engine.Tick(0.25f);
    EXPECT_FALSE(brain.IsBlending());
    EXPECT_TRUE(Approximately(CameraPosition(), {10, 0, 0}));
    EXPECT_FLOAT_EQ(camera.FieldOfView(), 80);
}

TEST_F(CameraBrainTest, BlendFollowsAMovingSourceCamera) {
    brain.SetDefaultBlend(1);
    VirtualCamera& from = Make("From", 10, {0, 0, 0});
    VirtualCamera& to = Make("To", 0, {10, 0, 0});
    engine.Tick(0.1f);
    to.SetPriority(20);
    engine.Tick(0.1f);
    // The source moves after the blend has begun. A blend from a stored start pose would end up at
    // x = 5 at half time, while one that reads the source again gives 0.
    from.GetTransform().SetPosition({-10, 0, 0});
    engine.Tick(0.25f);
    engine.Tick(0.25f);
    EXPECT_NEAR(CameraPosition().x, 0, 1e-3f);  // half-way between -10 and 10
}

TEST_F(CameraBrainTest, FollowLookAtAndDollyTrackPlaceTheCamera) {
    brain.SetDefaultBlend(0);
    GameObject& robot = scene.CreateObject("Robot");
    robot.GetTransform().SetPosition({0, 0, 20});
    VirtualCamera& follow = Make("Game", 10, {});
    follow.SetFollow(&robot.GetTransform());
    // The offset is added to the target's position: (0, 0, 20) + (0, 5, -10) = (0, 5, 10). The
    // look-at point is (0, 5, 20), at the same height as the camera, so it faces straight along
    // +z.
    follow.SetFollowOffset({0, 5, -10});
    follow.SetLookAt(&robot.GetTransform());
    follow.SetLookAtOffset({0, 5, 0});
    engine.Tick(0.1f);
    EXPECT_TRUE(Approximately(CameraPosition(), {0, 5, 10}));
    EXPECT_TRUE(Approximately(cameraObject.GetTransform().Forward(), {0, 0, 1}));
    robot.GetTransform().SetPosition({2, 0, 30});
    engine.Tick(0.1f);
    EXPECT_TRUE(Approximately(CameraPosition(), {2, 5, 20}));

    VirtualCamera& dolly = Make("Fight", 20, {});
    dolly.SetPath({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}});
    // Path positions count in waypoints, so 1.5 is half-way from point 1 at (10, 0, 0) to point 2
    // at (10, 0, 10).
    dolly.SetPathPosition(1.5f);
    engine.Tick(0.1f);
    EXPECT_TRUE(Approximately(CameraPosition(), {10, 0, 5}));
    // Three points allow positions 0 to 2. The setter clamps 7 to 2 at once, with no tick between
    // the call and the read.
    dolly.SetPathPosition(7);
    EXPECT_FLOAT_EQ(dolly.PathPosition(), 2);
}

TEST_F(CameraBrainTest, NoiseIsRepeatableAndScaledByItsGain) {
    // The last two values are the gain and the seed. With a gain of 1 the first value, 0.5, bounds
    // the x offset.
    CameraNoise noise{0.5f, 2, 3, 1, 7};
    const Vector3 at1 = noise.PositionOffset(1.3f);
    EXPECT_GT(at1.Magnitude(), 0);
    EXPECT_LE(Mathf::Abs(at1.x), 0.5f);
    // A tolerance of 0 asks for the very same result: the offset depends on the time passed in and
    // the fields, not on earlier calls.
    EXPECT_TRUE(Approximately(noise.PositionOffset(1.3f), at1, 0));
    EXPECT_FALSE(Approximately(noise.PositionOffset(1.4f), at1, 1e-6f));
    CameraNoise other = noise;
    other.seed = 8;
    EXPECT_FALSE(Approximately(other.PositionOffset(1.3f), at1, 1e-6f));
    noise.gain = 2;
    EXPECT_TRUE(Approximately(noise.PositionOffset(1.3f), at1 * 2, 1e-6f));
    noise.gain = 0;
    EXPECT_EQ(noise.PositionOffset(1.3f), Vector3::Zero());
    EXPECT_EQ(noise.AngleOffset(1.3f), Vector3::Zero());
}

TEST_F(CameraBrainTest, ShakingCameraMovesOnlyWhileItsGainIsUp) {
    brain.SetDefaultBlend(0);
    VirtualCamera& v = Make("Game", 10, {0, 1, 0});
    // The gain starts at 0, so the noise is set up but must not move the camera until it is raised
    // below.
    v.Noise() = CameraNoise{0.3f, 1, 5, 0, 1};
    engine.Tick(0.1f);
    EXPECT_TRUE(Approximately(CameraPosition(), {0, 1, 0}));
    v.Noise().gain = 1;
    engine.Tick(0.1f);
    EXPECT_FALSE(Approximately(CameraPosition(), {0, 1, 0}, 1e-5f));
    // If each axis stays within 0.3, the longest possible offset is 0.3 x the square root of 3,
    // about 0.52, just under this limit of 0.54.
    EXPECT_LT(Vector3::Distance(CameraPosition(), {0, 1, 0}), 0.3f * 1.8f);
}

TEST_F(CameraBrainTest, LensAspectFollowsTheScreen) {
    VirtualCamera& v = Make("Game", 10, {});
    EXPECT_NEAR(v.Aspect(), 1080.0f / 1920.0f, 1e-6f);
}

TEST_F(CameraBrainTest, CopiesKeepLensNoiseTrackAndTargets) {
    GameObject& rig = scene.CreateObject("Rig");
    GameObject& robot = scene.CreateObject("Robot", &rig.GetTransform());
    VirtualCamera& original = Make("Fight", 10, {}, 45);
    // Camera and robot both hang under the rig, so one Instantiate call copies the two together
    // and the look-at reference can be moved over to the copied robot.
    original.GetTransform().SetParent(&rig.GetTransform());
    original.SetPath({{0, 0, 0}, {0, 0, 4}});
    original.SetPathPosition(0.5f);
    original.Noise() = CameraNoise{0.2f, 1, 3, 0.5f, 9};
    original.SetLookAt(&robot.GetTransform());
    GameObject& copyRig = Instantiate(rig, {0, 0, 100}, Quaternion::Identity());
    auto* copy = copyRig.GetComponentInChildren<VirtualCamera>();
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, &original);
    EXPECT_FLOAT_EQ(copy->Lens().fieldOfView, 45);
    EXPECT_FLOAT_EQ(copy->PathPosition(), 0.5f);
    EXPECT_EQ(copy->Path().size(), 2u);
    EXPECT_FLOAT_EQ(copy->Noise().gain, 0.5f);
    EXPECT_EQ(copy->Noise().seed, 9);
    // The look-at target inside the copied tree points at the copy.
    ASSERT_NE(copy->LookAt(), nullptr);
    EXPECT_NE(copy->LookAt(), &robot.GetTransform());
    EXPECT_TRUE(copy->LookAt()->IsChildOf(copyRig.GetTransform()));
}

}  // namespace
}  // namespace lf
