/*
 * Checks two components that fit a virtual camera's lens to the screen's shape:
 * CameraConstantWidth sets the vertical field of view, FWCam the orthographic size. Both suites
 * run from tables: a case sets the screen size, opens a one-camera scene, lets frames run and
 * reads the lens back. Further tests cover the angle formula alone, the limits of the blend and a
 * load refused for a bad setting.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/graphics/VirtualCamera.h"
#include "engine/input/Screen.h"
#include "game/core/LevelFixture.h"
#include "game/presentation/CameraConstantWidth.h"
#include "game/presentation/FWCam.h"

namespace lf {
namespace {

// widthOrHeight blends two answers: 0 keeps the default screen's width in view, 1 keeps the
// authored vertical angle. Half way on the tall phone gives (70.27 + 60) / 2, about 65.14.
struct WidthCase {
    const char* name;
    int width, height;
    float widthOrHeight;
    float fieldOfView;  // expected, degrees, from an authored 60
};

// GoogleTest finds this by argument lookup, so it must stay in the struct's namespace. Failures
// then show the case's name instead of raw bytes.
void PrintTo(const WidthCase& c, std::ostream* os) { *os << c.name; }

class ConstantWidthTest : public test::LevelFixture,
                          public ::testing::WithParamInterface<WidthCase> {};

TEST_P(ConstantWidthTest, TheVerticalFieldOfViewKeepsTheDefaultScreensWidth) {
    const WidthCase& c = GetParam();
    engine->Get<Screen>().SetSize(c.width, c.height);
    Open(R"({"objects": [{"id": "cam", "name": "Cam", "components": [
      {"type": "VirtualCamera", "lens": {"fieldOfView": 60}},
      {"type": "CameraConstantWidth", "_defaultResolution": [1080, 1920],
       "_widthOrHeight": )" + std::to_string(c.widthOrHeight) + "}]}]}");
    // The second frame would expose a result computed from the first frame's output instead of
    // from the authored 60.
    Frames(2);
    // Follows from the authored 60 and the default 1080 by 1920 alone: 2 * atan(tan(30) * 0.5625)
    // = 35.98, the same in every case whatever the screen.
    EXPECT_NEAR(Find<CameraConstantWidth>("Cam").HorizontalFov(), 35.98f, 0.01f);
    EXPECT_NEAR(Find<VirtualCamera>("Cam").Lens().fieldOfView, c.fieldOfView, 0.05f);
}

// The tall phone has aspect 900 / 1950 = 0.4615, so keeping the width needs 2 * atan(tan(17.99) /
// 0.4615) = 70.27 degrees. A square screen has equal angles both ways, hence 35.98. The names
// become part of the test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Screens, ConstantWidthTest,
    ::testing::Values(WidthCase{"DefaultPortrait", 1080, 1920, 0, 60},
                      WidthCase{"TallPhone", 900, 1950, 0, 70.27f},
                      WidthCase{"Square", 1000, 1000, 0, 35.98f},
                      WidthCase{"WideLandscape", 1920, 1080, 0, 20.71f},
                      WidthCase{"TallKeepingHeight", 900, 1950, 1, 60},
                      WidthCase{"WideKeepingHeight", 1920, 1080, 1, 60},
                      WidthCase{"TallHalfWay", 900, 1950, 0.5f, 65.14f}),
    [](const ::testing::TestParamInfo<WidthCase>& info) { return std::string(info.param.name); });

TEST(CalcVerticalFov, TurnsAHorizontalFieldOfViewIntoAVerticalOne) {
    EXPECT_NEAR(CameraConstantWidth::CalcVerticalFov(90, 1), 90, 1e-3f);
    EXPECT_NEAR(CameraConstantWidth::CalcVerticalFov(60, 1080.0f / 1920.0f), 91.49f, 0.05f);
    // The tall phone's aspect again, so the bare formula and the component must agree on 70.27.
    EXPECT_NEAR(CameraConstantWidth::CalcVerticalFov(35.98f, 9 / 19.5f), 70.27f, 0.05f);
}

using ConstantWidthLoadTest = test::LevelFixture;

// A blend of 3 counts as 1 and keeps the authored 60. Without the clamp the tall screen would give
// 70.27 - 3 * 10.27, about 39.5.
TEST_F(ConstantWidthLoadTest, TheBlendIsClampedAndABadDefaultScreenFailsTheLoad) {
    Open(R"({"objects": [{"id": "cam", "name": "Cam", "components": [
      {"type": "VirtualCamera", "lens": {"fieldOfView": 60}},
      {"type": "CameraConstantWidth", "_widthOrHeight": 3}]}]})");
    engine->Get<Screen>().SetSize(900, 1950);
    Frames(1);
    EXPECT_NEAR(Find<VirtualCamera>("Cam").Lens().fieldOfView, 60, 1e-3f);

    // A default height of 0 gives no usable aspect ratio, so the load fails with an error naming
    // both component and field.
    content.Write("scenes/bad.json", R"({"objects": [{"id": "cam", "name": "Cam", "components": [
      {"type": "VirtualCamera"}, {"type": "CameraConstantWidth", "_defaultResolution": [1080, 0]}]}]})");
    auto scene = engine->Get<SceneManager>().LoadFileNow("scenes/bad.json");
    ASSERT_FALSE(scene);
    EXPECT_NE(scene.Error().find("_defaultResolution"), std::string::npos) << scene.Error();
    EXPECT_NE(scene.Error().find("CameraConstantWidth"), std::string::npos) << scene.Error();
}

// orthographicSize is half the visible height, so the expected value is units * height / width /
// 2.
struct FullWidthCase {
    const char* name;
    int width, height, units;
    float orthographicSize;
};

void PrintTo(const FullWidthCase& c, std::ostream* os) { *os << c.name; }

class FullWidthTest : public test::LevelFixture,
                      public ::testing::WithParamInterface<FullWidthCase> {};

TEST_P(FullWidthTest, TheOrthographicSizeShowsTheUnitsAcrossTheScreen) {
    const FullWidthCase& c = GetParam();
    engine->Get<Screen>().SetSize(c.width, c.height);
    Open(R"({"objects": [{"id": "cam", "name": "Cam", "components": [
      {"type": "VirtualCamera"}, {"type": "FWCam", "fullWidthUnits": )" +
         std::to_string(c.units) + "}]}]}");
    Frames(1);
    EXPECT_NEAR(Find<VirtualCamera>("Cam").Lens().orthographicSize, c.orthographicSize, 0.01f);
}

// For example 14 * 2000 / 900 / 2 = 15.56 in portrait, and 14 * 1080 / 1920 / 2 = 3.94 in
// landscape.
INSTANTIATE_TEST_SUITE_P(
    Screens, FullWidthTest,
    ::testing::Values(FullWidthCase{"Portrait9By20", 900, 2000, 14, 15.56f},
                      FullWidthCase{"DefaultPortrait", 1080, 1920, 14, 12.44f},
                      FullWidthCase{"Landscape", 1920, 1080, 14, 3.94f},
                      FullWidthCase{"TwentyUnits", 1000, 1000, 20, 10}),
    [](const ::testing::TestParamInfo<FullWidthCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lf
