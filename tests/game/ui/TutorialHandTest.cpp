/*
 * Opens a small canvas scene and checks how a TutorialHand component places, bobs and hides its
 * hand object and switches a shade. Each test calls PointAt or Shade directly, runs frames where
 * the hand has to move, and reads the result back from the objects in the scene. Expected places
 * are worked out in screen pixels from the target's rect and the canvas scale.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/core/LevelFixture.h"
#include "game/ui/TutorialHand.h"

namespace lf {
namespace {

class TutorialHandTest : public test::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        Open(R"({"objects": [
          {"id": "canvas", "name": "Canvas", "components": [{"type": "Canvas"}],
           "children": [
             {"id": "target", "name": "Target", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
                 "anchoredPosition": [300, 400], "sizeDelta": [200, 100]}]},
             {"id": "shade", "name": "Shade", "active": false},
             {"id": "hand", "name": "Hand", "active": false, "components": [
                {"type": "RectTransform", "pivot": [0.5, 0], "sizeDelta": [50, 60]}]},
             {"id": "tutorial", "name": "Tutorial", "components": [
                {"type": "TutorialHand", "_hand": {"object": "hand"}, "_targets": [{"object": "target"}],
                 "_shade": {"object": "shade"}, "_bobHeight": 20, "_bobPeriod": 1}]}]}
        ]})");
    }
    // The component sits on Canvas/Tutorial; the object it moves is Canvas/Hand, which starts
    // inactive and is reached through Object.
    TutorialHand& Hand() { return Find<TutorialHand>("Canvas/Tutorial"); }
    GameObject& Object(const char* path) { return *engine->ActiveScene()->Find(path); }
};

TEST_F(TutorialHandTest, TheHandStandsOnTheTargetsTopEdgeAndBobsAboveIt) {
    Hand().PointAt(0);
    const Rect target = RectTransform::ScreenRectOf(Object("Canvas/Target"));
    // _bobHeight is in canvas units and the measured positions are in screen pixels, so the 20 has
    // to be scaled before the two are compared.
    const float bob = 20 * RectTransform::ScaleOf(Object("Canvas/Hand"));
    float lowest = 1e9f, highest = -1e9f;
    // At a quarter second a frame, eight frames last 2 s, two periods of the bob. The samples must
    // span more than half its height, so a hand that stands still fails.
    for (int i = 0; i < 8; ++i) {
        Frames(1);
        // The hand's pivot is [0.5, 0], so its screen position is the middle of its bottom edge,
        // the point that touches the target.
        const Vector2 tip = Object("Canvas/Hand").GetComponent<RectTransform>()->ScreenPosition();
        EXPECT_NEAR(tip.x, target.Center().x, 0.01f);
        lowest = std::min(lowest, tip.y);
        highest = std::max(highest, tip.y);
    }
    EXPECT_TRUE(Object("Canvas/Hand").ActiveSelf());
    EXPECT_GE(lowest, target.YMax() - 0.01f);
    EXPECT_LE(highest, target.YMax() + bob + 0.01f);
    EXPECT_GT(highest - lowest, bob * 0.5f);
}

TEST_F(TutorialHandTest, APoseClipsOffsetOfTheHandMovesItOnTopOfTheBob) {
    Hand().PointAt(0);
    const Rect target = RectTransform::ScreenRectOf(Object("Canvas/Target"));
    const float scale = RectTransform::ScaleOf(Object("Canvas/Hand"));
    // The pointing clip offsets the hand's own transform, in canvas units.
    Object("Canvas/Hand").GetTransform().SetLocalPosition({4, 20, 0});
    Frames(1);
    const Vector2 tip = Object("Canvas/Hand").GetComponent<RectTransform>()->ScreenPosition();
    // The bob is vertical only, so x is exact while y gets a range, from 20 to 40 units above the
    // edge.
    EXPECT_NEAR(tip.x, target.Center().x + 4 * scale, 0.01f);
    EXPECT_GE(tip.y, target.YMax() + 20 * scale - 0.01f);
    EXPECT_LE(tip.y, target.YMax() + (20 + 20) * scale + 0.01f);  // the bob is 20 high
}

// The list holds one target, so 0 is its only valid index and 1 and -1 fall off either end.
// Pointing at 0 first proves that an earlier target is dropped.
TEST_F(TutorialHandTest, ATargetOutsideTheListHidesTheHand) {
    Hand().PointAt(0);
    Hand().PointAt(1);
    Frames(1);
    EXPECT_EQ(Hand().Target(), nullptr);
    EXPECT_FALSE(Object("Canvas/Hand").ActiveSelf());
    Hand().PointAt(-1);
    EXPECT_FALSE(Object("Canvas/Hand").ActiveSelf());
}

// No frame runs between the calls and the checks, so Shade has to take effect at once.
TEST_F(TutorialHandTest, TheShadeFollowsTheAnimation) {
    Hand().Shade(true);
    EXPECT_TRUE(Object("Canvas/Shade").ActiveSelf());
    Hand().Shade(false);
    EXPECT_FALSE(Object("Canvas/Shade").ActiveSelf());
}

}  // namespace
}  // namespace lf
