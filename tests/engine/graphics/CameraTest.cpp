/*
 * Checks how a Camera maps world points to screen pixels and back, and how Camera::Main chooses
 * among cameras. A screen point carries pixels in x and y, counted from the bottom left, and the
 * depth in front of the camera in z. Tests that want round numbers resize the engine's Screen
 * first, and the others use its default of 1080 x 1920.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/graphics/Camera.h"
#include "engine/input/Screen.h"

namespace lf {
namespace {

class CameraTest : public testing::Test {
protected:
    Engine engine{EngineOptions{.echoLog = false}};
    Scene& scene = engine.CreateScene("Test");

    // Each call adds another object to the scene, and the cameras are perspective unless asked
    // otherwise. The order of calls decides which one Camera::Main returns.
    Camera& Make(Vector3 position, Vector3 euler, bool orthographic = false) {
        GameObject& o = scene.CreateObject("Camera");
        o.GetTransform().SetPositionAndRotation(position, Quaternion::Euler(euler));
        Camera& c = o.AddComponent<Camera>();
        c.SetOrthographic(orthographic);
        return c;
    }
};

TEST_F(CameraTest, ProjectsKnownPointsToPixels) {
    engine.Get<Screen>().SetSize(1000, 500);
    Camera& c = Make({0, 0, 0}, {0, 0, 0});
    c.SetFieldOfView(90);  // half height = depth, half width = 2 x depth
    EXPECT_FLOAT_EQ(c.Aspect(), 2);
    const struct {
        Vector3 world;
        Vector3 screen;
    } cases[] = {
        {{0, 0, 10}, {500, 250, 10}},
        {{20, 10, 10}, {1000, 500, 10}},
        {{-20, -10, 10}, {0, 0, 10}},
        {{5, -2.5f, 5}, {750, 125, 5}},
    };
    // For the last case the depth is 5, so the view reaches 5 up and 10 sideways. That gives x =
    // 500 + 5 / 10 x 500 = 750 and y = 250 - 2.5 / 5 x 250 = 125.
    for (const auto& k : cases)
        EXPECT_TRUE(Approximately(c.WorldToScreenPoint(k.world), k.screen, 1e-2f))
            << k.world << " -> " << c.WorldToScreenPoint(k.world);
}

TEST_F(CameraTest, DefaultScreenIsPortrait) {
    Camera& c = Make({0, 0, 0}, {0, 0, 0});
    EXPECT_EQ(c.PixelWidth(), 1080);
    EXPECT_EQ(c.PixelHeight(), 1920);
    EXPECT_NEAR(c.Aspect(), 0.5625f, 1e-6f);
}

TEST_F(CameraTest, ScreenPointToRayAndWorldToScreenPointAgree) {
    const struct {
        Vector3 position;
        Vector3 euler;
        bool orthographic;
    } cameras[] = {
        {{0, 0, 0}, {0, 0, 0}, false},
        {{3, 12, -8}, {35, 20, 0}, false},
        {{-1, 4, 2}, {10, -120, 15}, true},
    };
    // The centre, two opposite corners and two uneven spots, so that a swapped or mirrored axis
    // can't pass.
    const Vector2 pixels[] = {{540, 960}, {0, 0}, {1080, 1920}, {100, 1700}, {900, 37}};
    for (const auto& cam : cameras) {
        Camera& c = Make(cam.position, cam.euler, cam.orthographic);
        for (Vector2 px : pixels) {
            const Ray ray = c.ScreenPointToRay(px);
            EXPECT_NEAR(ray.direction.Magnitude(), 1, 1e-5f);
            // Every point along the ray must land on the pixel it was cast from, whatever its
            // distance. Distance 0 tests the origin itself.
            for (float d : {0.0f, 1.0f, 25.0f}) {
                const Vector3 s = c.WorldToScreenPoint(ray.GetPoint(d));
                EXPECT_NEAR(s.x, px.x, 0.05f) << "camera at " << cam.position << " pixel " << px;
                EXPECT_NEAR(s.y, px.y, 0.05f) << "camera at " << cam.position << " pixel " << px;
            }
            // The ray starts on the near plane and goes away from the camera.
            EXPECT_NEAR(c.WorldToScreenPoint(ray.origin).z, c.NearClipPlane(), 1e-4f);
            EXPECT_GT(Vector3::Dot(ray.direction, c.GetTransform().Forward()), 0);
        }
        Destroy(c.GetGameObject());
    }
}

TEST_F(CameraTest, ScreenToWorldPointUndoesWorldToScreenPoint) {
    Camera& c = Make({2, 5, -10}, {15, 30, 0});
    for (Vector3 w : {Vector3{0, 0, 0}, Vector3{4, -2, 9}, Vector3{-3, 8, 1}}) {
        // The depth in z has to be passed on with the pixel, because a pixel alone stands for a
        // whole ray of world points.
        const Vector3 s = c.WorldToScreenPoint(w);
        EXPECT_TRUE(Approximately(c.ScreenToWorldPoint(s), w, 1e-3f)) << w;
    }
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheVisibleHeight) {
    engine.Get<Screen>().SetSize(900, 1800);
    Camera& c = Make({0, 0, -10}, {0, 0, 0}, true);
    // A size of 8 shows 8 units above the centre, and the aspect of 900 / 1800 = 0.5 makes that 4
    // units sideways, so (4, 8) is the top right corner. Depth still counts from the camera: 0 -
    // (-10) = 10.
    c.SetOrthographicSize(8);
    EXPECT_TRUE(Approximately(c.WorldToScreenPoint({4, 8, 0}), {900, 1800, 10}, 1e-3f));
    EXPECT_TRUE(Approximately(c.WorldToScreenPoint({0, 0, 50}), {450, 900, 60}, 1e-3f));
}

TEST_F(CameraTest, MainIsTheFirstEnabledMainCamera) {
    EXPECT_EQ(Camera::Main(engine), nullptr);
    Camera& first = Make({0, 0, 0}, {0, 0, 0});
    Camera& second = Make({0, 0, 0}, {0, 0, 0});
    EXPECT_EQ(Camera::Main(engine), &first);
    first.SetEnabled(false);
    EXPECT_EQ(Camera::Main(engine), &second);
    // The component itself stays enabled here, so an inactive object is enough to rule its camera
    // out.
    second.GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(engine), nullptr);
    Engine other{EngineOptions{.echoLog = false}};
    EXPECT_EQ(Camera::Main(other), nullptr);
}

}  // namespace
}  // namespace lf
