#include <gtest/gtest.h>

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
                 "_shade": {"object": "shade"}}]}]}
        ]})");
    }
    TutorialHand& Hand() { return Find<TutorialHand>("Canvas/Tutorial"); }
    GameObject& Object(const char* path) { return *engine->ActiveScene()->Find(path); }
};

TEST_F(TutorialHandTest, TheHandStandsOnTheTargetsTopEdgeLiftedByItsPose) {
    Hand().PointAt(0);
    const Rect target = RectTransform::ScreenRectOf(Object("Canvas/Target"));
    const float scale = RectTransform::ScaleOf(Object("Canvas/Hand"));
    const auto tip = [&] {
        Frames(1);
        return Object("Canvas/Hand").GetComponent<RectTransform>()->ScreenPosition();
    };
    EXPECT_TRUE(Object("Canvas/Hand").ActiveSelf());
    EXPECT_NEAR(tip().y, target.YMax(), 0.01f);
    // The pointing clip offsets the hand's own transform, in canvas units.
    Object("Canvas/Hand").GetTransform().SetLocalPosition({4, 20, 0});
    const Vector2 lifted = tip();
    EXPECT_NEAR(lifted.x, target.Center().x + 4 * scale, 0.01f);
    EXPECT_NEAR(lifted.y, target.YMax() + 20 * scale, 0.01f);
}

TEST_F(TutorialHandTest, ATargetOutsideTheListHidesTheHand) {
    Hand().PointAt(0);
    Hand().PointAt(1);
    Frames(1);
    EXPECT_EQ(Hand().Target(), nullptr);
    EXPECT_FALSE(Object("Canvas/Hand").ActiveSelf());
    Hand().PointAt(-1);
    EXPECT_FALSE(Object("Canvas/Hand").ActiveSelf());
}

TEST_F(TutorialHandTest, TheShadeFollowsTheAnimation) {
    Hand().Shade(true);
    EXPECT_TRUE(Object("Canvas/Shade").ActiveSelf());
    Hand().Shade(false);
    EXPECT_FALSE(Object("Canvas/Shade").ActiveSelf());
}

}  // namespace
}  // namespace lf
