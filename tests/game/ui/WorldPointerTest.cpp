/*
 * Runs the same tests on two components that share the WorldPointer interface, each moving its own
 * widget over a world object. Given a target, a pointer must follow it in canvas units; without
 * one, or once the target is destroyed, it must leave the widget where it is. The target can be
 * given as an object or by name. Each case says how to find the pointer in the scene and which
 * widget it moves.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/core/LevelFixture.h"
#include "game/ui/DottedLineTarget.h"
#include "game/ui/TapGrenadeTutorialTarget.h"

namespace lf {
namespace {

// A camera at the origin looking along +z onto a 1080 × 1920 screen, a
// canvas of 2 pixels a unit and both pointers' widgets at (7, 7).
const char* const SCENE = R"({"objects": [
  {"id": "cam", "name": "Cam", "components": [{"type": "Camera", "fieldOfView": 60}]},
  {"id": "canvas", "name": "Canvas", "components": [
     {"type": "Canvas", "scaleMode": "ConstantPixelSize", "scaleFactor": 2},
     {"type": "TapGrenadeTutorialTarget", "_camera": {"object": "cam"},
      "_circle": {"object": "circle"}, "_copyOfMainCanvas": {"object": "canvas"}},
     {"type": "DottedLineTarget", "_camera": {"object": "cam"},
      "_hand": {"object": "hand"}, "_copyOfMainCanvas": {"object": "canvas"}}],
   "children": [
     {"id": "circle", "name": "Circle", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [7, 7]}]},
     {"id": "hand", "name": "Hand", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [7, 7]}]}]},
  {"id": "thing", "name": "Thing", "position": [0, 0, 10]},
  {"id": "other", "name": "Other", "position": [0, 0, 20]}
]})";

struct PointerCase {
    const char* name;
    // Finds the concrete component and returns it as its base, so the tests need not know which
    // one they run on.
    WorldPointer& (*pointer)(Scene&);
    const char* widget;
    friend void PrintTo(const PointerCase& c, std::ostream* os) { *os << c.name; }
};

class WorldPointerTest : public test::LevelFixture, public ::testing::WithParamInterface<PointerCase> {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // The expected centre of (270, 480) depends on this size: half of 1080 x 1920 is (540,
        // 960), and the canvas scale of 2 halves that again.
        engine->Get<Screen>().SetSize(1080, 1920);
        Open(SCENE);
        Frames(1);
    }
    WorldPointer& Pointer() { return GetParam().pointer(*engine->ActiveScene()); }
    // Both widgets are anchored at [0, 0], so this is measured in canvas units from the canvas
    // corner.
    Vector2 At() { return Find<RectTransform>(std::string("Canvas/") + GetParam().widget).AnchoredPosition(); }
    GameObject& Thing(const char* name) { return *engine->ActiveScene()->Find(name); }
};

TEST_P(WorldPointerTest, StaysPutUntilGivenATargetThenFollowsItInCanvasUnits) {
    // The widget must keep the (7, 7) from the scene, which shows that a pointer without a target
    // does not move it.
    Frames(2);
    EXPECT_EQ(At(), (Vector2{7, 7}));
    EXPECT_FALSE(Pointer().IsStart());

    Pointer().SetTarget(Thing("Thing"));
    EXPECT_TRUE(Pointer().IsStart());
    Frames(1);
    // The screen's centre, halved by the canvas's scale.
    EXPECT_NEAR(At().x, 270, 1e-2f);
    EXPECT_NEAR(At().y, 480, 1e-2f);

    // The object was on the camera's axis; a step along +x must push the widget right of the
    // centre.
    Thing("Thing").GetTransform().SetPosition({1, 0, 10});
    Frames(1);
    EXPECT_GT(At().x, 270 + 1);
    // Kept before the object is destroyed, to prove that the widget stays at its last place and
    // does not jump back to (7, 7) or the centre.
    const Vector2 last = At();
    Destroy(Thing("Thing"));
    Frames(2);
    EXPECT_EQ(Pointer().Target(), nullptr);
    EXPECT_EQ(At(), last);
}

TEST_P(WorldPointerTest, ADesignerBoundCallNamesItsTargetAndAWrongNameIsReported) {
    Pointer().SetTarget(std::string("Other"));
    EXPECT_EQ(Pointer().Target(), &Thing("Other"));

    // A name that is not found must keep the former target and leave a message in the log.
    Pointer().SetTarget(std::string("Nowhere"));
    EXPECT_EQ(Pointer().Target(), &Thing("Other"));
    EXPECT_TRUE(engine->GetLog().Contains("SetTarget: no object \"Nowhere\""));
}

// The last argument builds the test names, which GoogleTest requires to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Pointers, WorldPointerTest,
    ::testing::Values(
        PointerCase{"TapGrenadeTutorialTarget",
                    [](Scene& s) -> WorldPointer& { return *s.FindObjectOfType<TapGrenadeTutorialTarget>(); },
                    "Circle"},
        PointerCase{"DottedLineTarget",
                    [](Scene& s) -> WorldPointer& { return *s.FindObjectOfType<DottedLineTarget>(); },
                    "Hand"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lf
