/*
 * Checks how anchors, pivot, position and size delta become a rect, first as plain arithmetic and
 * then through a canvas. Canvas units are multiplied by the canvas scale to give screen pixels,
 * and setting a screen position runs that conversion backwards. The y axis points up, so anchor y
 * 1 is the top edge.
 */
#include "engine/input/Screen.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UiFixture.h"

namespace lf {
namespace {

TEST(RectLayoutTest, AnchorsPivotPositionAndSizeDelta) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
        Rect expected;
    };
    // An offset, non-square parent shows up any mix of axes or a forgotten origin. Size is the
    // anchor span times the parent's size plus the size delta, and the pivot point sits at the
    // anchors plus the position. Centred, x is 100 + 0.5 * 1000 - 0.5 * 200 = 500. Stretched, the
    // width is 1000 - 40 = 960.
    const Rect parent{100, 200, 1000, 500};
    const Case cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {200, 100},
         {500, 400, 200, 100}},
        {"bottom-left corner, pivot at its own corner",
         {0, 0},
         {0, 0},
         {0, 0},
         {10, 20},
         {50, 60},
         {110, 220, 50, 60}},
        {"top-right corner, pivot at its own top-right",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -10},
         {100, 50},
         {990, 640, 100, 50}},
        {"stretched, inset by a negative size delta",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-40, -20},
         {120, 210, 960, 480}},
        {"stretched across the bottom, 80 tall",
         {0, 0},
         {1, 0},
         {0.5f, 0},
         {0, 5},
         {0, 80},
         {100, 205, 1000, 80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Rect r = RectTransform::Layout(parent, c.anchorMin, c.anchorMax, c.pivot, c.position,
                                             c.sizeDelta);
        EXPECT_EQ(r, c.expected);
    }
}

class RectTransformTest : public test::UiFixture {};

TEST_F(RectTransformTest, ScreenRectNestsAndScalesWithTheScreen) {
    engine.Get<Screen>().SetSize(540, 960);
    auto& canvas = *canvasObject.GetComponent<Canvas>();
    canvas.SetScaleMode(CanvasScaleMode::ScaleWithScreenSize);
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 0.5f) << "half the 1080 x 1920 reference";

    // A 1080 x 200 bar along the top, and a 100 x 100 button centred in it.
    GameObject& bar = scene.CreateObject("Bar", &canvasObject.GetTransform());
    auto& barRect = bar.AddComponent<RectTransform>();
    barRect.SetAnchorMin({0, 1});
    barRect.SetAnchorMax({1, 1});
    barRect.SetPivot({0.5f, 1});
    // The anchors already span the full width, so a width delta of 0 gives 1080. The height
    // anchors coincide, so 200 is the height itself.
    barRect.SetSizeDelta({0, 200});
    GameObject& icon = scene.CreateObject("Icon", &bar.GetTransform());
    auto& iconRect = icon.AddComponent<RectTransform>();

    // The bar hangs from the top edge by its pivot: 1920 - 200 = 1720. On screen each number is
    // halved.
    EXPECT_EQ(barRect.CanvasRect(), (Rect{0, 1720, 1080, 200}));
    EXPECT_EQ(barRect.ScreenRect(), (Rect{0, 860, 540, 100}));
    // Nothing is set on the icon, so this relies on the defaults: 100 x 100, centred. In canvas
    // units that is (490, 1770, 100, 100), halved for the screen.
    EXPECT_EQ(iconRect.ScreenRect(), (Rect{245, 885, 50, 50}));
    EXPECT_EQ(iconRect.ScreenPosition(), (Vector2{270, 910}));

    // Wider than the reference: matching the height keeps the layout's height.
    engine.Get<Screen>().SetSize(2160, 1920);
    canvas.SetMatchWidthOrHeight(1);
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1);
    // Width asks for 2160 / 1080 = 2 and height for 1920 / 1920 = 1. An even match blends them by
    // powers, 2^0.5 * 1^0.5, and not by their average of 1.5.
    canvas.SetMatchWidthOrHeight(0.5f);
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), std::sqrt(2.0f));
}

TEST_F(RectTransformTest, ObjectsWithoutARectFillTheirParentAndOutsideACanvasTheScreen) {
    GameObject& panel = Place("Panel", {10, 20, 300, 400});
    GameObject& plain = scene.CreateObject("Plain", &panel.GetTransform());
    EXPECT_EQ(RectTransform::ScreenRectOf(plain), (Rect{10, 20, 300, 400}));

    GameObject& loose = scene.CreateObject("Loose");
    auto& rt = loose.AddComponent<RectTransform>();
    rt.SetAnchorMin({0, 0});
    rt.SetAnchorMax({1, 1});
    rt.SetSizeDelta({0, 0});
    // With no canvas above it, the stretched rect takes the whole screen, and the scale falls back
    // to 1.
    EXPECT_EQ(rt.ScreenRect(), (Rect{0, 0, 1080, 1920}));
    EXPECT_FLOAT_EQ(RectTransform::ScaleOf(loose), 1);
}

TEST_F(RectTransformTest, SetScreenPositionPlacesThePivotThroughTheAnchoredPosition) {
    auto& canvas = *canvasObject.GetComponent<Canvas>();
    canvas.SetScaleFactor(2);
    GameObject& aim = scene.CreateObject("Aim", &canvasObject.GetTransform());
    auto& rt = aim.AddComponent<RectTransform>();
    rt.SetAnchorMin({0, 0});
    rt.SetAnchorMax({0, 0});
    rt.SetSizeDelta({40, 40});
    rt.SetScreenPosition({300, 500});
    EXPECT_EQ(rt.ScreenPosition(), (Vector2{300, 500}));
    EXPECT_EQ(rt.AnchoredPosition(), (Vector2{150, 250})) << "canvas units: pixels / scale";
    // 40 units at scale 2 are 80 pixels, and the centred pivot puts the corner 40 pixels before
    // (300, 500).
    EXPECT_EQ(rt.ScreenRect(), (Rect{260, 460, 80, 80}));
}

}  // namespace
}  // namespace lf
