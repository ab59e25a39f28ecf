/*
 * Checks that a WidgetAnchor keeps a canvas widget over the projected point above a world object,
 * and hides it when that point is behind the camera or too deep. The tests move the post, run one
 * frame so that the anchor can react, and compare the tag with the camera's own projection. A
 * table of places covers the limits of visibility.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "game/core/LevelFixture.h"

namespace lf {
namespace {

// A camera at the origin looking down +z, a post 10 m ahead, and a tag on a
// canvas kept 2 m above the post, seen up to 20 m away.
const char* const ANCHOR_SCENE = R"({"objects": [
  {"id": "camera", "name": "Camera", "components": [
     {"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.3, "farClipPlane": 500}]},
  {"id": "post", "name": "Post", "position": [1, 0, 10]},
  {"id": "canvas", "name": "Canvas", "components": [
     {"type": "Canvas"},
     {"type": "WidgetAnchor", "_widget": {"object": "tag", "component": "RectTransform"},
      "_target": {"object": "post"}, "_offset": [0, 2, 0], "_maxDistance": 20}],
   "children": [
     {"id": "tag", "name": "Tag", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [80, 40]}]}]}
]})";

class WidgetAnchorTest : public test::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        Open(ANCHOR_SCENE);
        // The first frame lets the anchor place the tag before a test reads it.
        Frames(1);
    }
    GameObject& Tag() { return *engine->ActiveScene()->Find("Canvas/Tag"); }
    Transform& Post() { return engine->ActiveScene()->Find("Post")->GetTransform(); }
    // The expected pixel comes from the scene's camera, so no screen size is written down here.
    // The added height must match _offset in the scene: with the post at (1, 0, 10) the point is
    // (1, 2, 10).
    Vector3 Projected() {
        return Find<Camera>("Camera").WorldToScreenPoint(Post().Position() + Vector3{0, 2, 0});
    }
};

TEST_F(WidgetAnchorTest, SitsWhereThePointAboveItsTargetIsSeenAndFollowsIt) {
    ASSERT_TRUE(Tag().ActiveSelf());
    Vector2 at = Tag().GetComponent<RectTransform>()->ScreenPosition();
    EXPECT_NEAR(at.x, Projected().x, 1e-2f);
    EXPECT_NEAR(at.y, Projected().y, 1e-2f);

    // The point moves to (-2, 3, 15), still within the depth of 20, so the tag must follow and
    // stay visible.
    Post().SetPosition({-2, 1, 15});
    Frames(1);
    at = Tag().GetComponent<RectTransform>()->ScreenPosition();
    EXPECT_NEAR(at.x, Projected().x, 1e-2f);
    EXPECT_NEAR(at.y, Projected().y, 1e-2f);
}

// The position is the post's, not the tag's. With y at -2 the offset of 2 brings the watched point
// to the camera's own height.
struct Place {
    const char* name;
    Vector3 position;
    bool shown;
};

// GoogleTest finds this by the argument's type and prints the name in place of the raw bytes.
void PrintTo(const Place& p, std::ostream* os) { *os << p.name; }

class WidgetAnchorPlaceTest : public WidgetAnchorTest,
                              public ::testing::WithParamInterface<Place> {};

// Depth along the camera's view decides, not the straight-line distance.
TEST_P(WidgetAnchorPlaceTest, HidesBehindTheCameraAndBeyondItsDistanceAndComesBack) {
    Post().SetPosition(GetParam().position);
    Frames(1);
    EXPECT_EQ(Tag().ActiveSelf(), GetParam().shown);
    // Back at depth 10 the tag must show again, whatever the case did before.
    Post().SetPosition({1, 0, 10});
    Frames(1);
    EXPECT_TRUE(Tag().ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Places, WidgetAnchorPlaceTest,
                         ::testing::Values(Place{"AtItsDistance", {0, -2, 20}, true},
                                           Place{"JustBeyond", {0, -2, 20.1f}, false},
                                           Place{"Behind", {0, -2, -5}, false},
                                           Place{"ToTheSideWithinDepth", {12, -2, 18}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lf
