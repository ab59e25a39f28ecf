/*
 * Judges screenshots against a recorded layout, using small painted images in place of real ones.
 * Canvas and Fill paint the pixels, while the fixtures list the widgets and renderers that should
 * be seen there. A check returns an empty string when the picture agrees and a reason when it does
 * not, so tests compare with "" or search the reason. The colour rules are tested first by
 * themselves, then widgets, meshes, shadows and fog that build on a layout.
 */
#include <gtest/gtest.h>

#include "app/tests/check/PixelCheck.h"

namespace lf::check {
namespace {

// A flat image with filled rectangles, like a screenshot of flat widgets.
PngImage Canvas(int w, int h, PngImage::Pixel background) {
    // Pixels are packed three bytes each, row after row with no padding, which is the order Fill
    // relies on to find a pixel.
    PngImage img;
    img.width = w;
    img.height = h;
    img.rgb.resize(static_cast<std::size_t>(w * h * 3));
    for (std::size_t i = 0; i < img.rgb.size(); i += 3) {
        img.rgb[i] = static_cast<std::uint8_t>(background.r);
        img.rgb[i + 1] = static_cast<std::uint8_t>(background.g);
        img.rgb[i + 2] = static_cast<std::uint8_t>(background.b);
    }
    return img;
}

// The far edges are left out: {20, 20, 160, 80} paints x 20 to 179 and y 20 to 99. Nothing is
// clipped, so the rectangle must lie inside the image.
void Fill(PngImage& img, Rect r, PngImage::Pixel p) {
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
            const std::size_t i = static_cast<std::size_t>((y * img.width + x) * 3);
            img.rgb[i] = static_cast<std::uint8_t>(p.r);
            img.rgb[i + 1] = static_cast<std::uint8_t>(p.g);
            img.rgb[i + 2] = static_cast<std::uint8_t>(p.b);
        }
}

LayoutWidget Widget(const std::string& path, const std::string& kind, Rect r, Color c) {
    LayoutWidget w;
    w.path = path;
    w.kind = kind;
    w.rect = r;
    w.color = c;
    return w;
}

TEST(AppPixelCheck, BlendFitsWhatAnAlphaCanGive) {
    // In bytes this is 51, 102, 204, so at full alpha only a pixel close to that can fit.
    const Color blue{0.2f, 0.4f, 0.8f, 1};
    EXPECT_TRUE(PixelCheck::BlendFits({51, 102, 204}, blue, 1));
    EXPECT_FALSE(PixelCheck::BlendFits({200, 220, 240}, blue, 1));
    // Half over anything: the pixel lies between half the colour and half plus white.
    EXPECT_TRUE(PixelCheck::BlendFits({25, 51, 102}, blue, 0.5f));
    // The upper limit with white behind: 0.5 * 51 + 0.5 * 255 = 153 for red, and likewise about
    // 178 and 229 for the others. The red of 220 below is beyond it.
    EXPECT_TRUE(PixelCheck::BlendFits({153, 178, 229}, blue, 0.5f));
    EXPECT_FALSE(PixelCheck::BlendFits({220, 230, 250}, blue, 0.5f))
        << "too bright to be half blue";
}

TEST(AppPixelCheck, LitFitsAShadedColour) {
    // Fully lit this is about 77, 122, 173. The shaded pixel has close to 0.52 of each channel, so
    // the proportions hold, while 10, 10, 12 keeps barely an eighth of the red.
    const Color steel{0.3f, 0.48f, 0.68f, 1};
    EXPECT_TRUE(PixelCheck::LitFits({77, 122, 173}, steel));
    EXPECT_TRUE(PixelCheck::LitFits({40, 64, 90}, steel)) << "in shade";
    EXPECT_FALSE(PixelCheck::LitFits({200, 120, 40}, steel)) << "another hue";
    EXPECT_FALSE(PixelCheck::LitFits({10, 10, 12}, steel)) << "far too dark to be lit at all";
}

// The widgets are listed from back to front, and each test paints its own version of the picture
// before asking the checker.
class AppPixelCheckLayout : public ::testing::Test {
protected:
    AppPixelCheckLayout() : image(Canvas(200, 200, {200, 220, 250})) {
        layout.width = layout.height = 200;
        // A button with a lock panel over its right half, and a label over all of it.
        layout.widgets.push_back(
            Widget("Canvas/Shop/LegButton", "Button", {20, 20, 160, 80}, {0.2f, 0.6f, 0.3f, 1}));
        // Covers x 100 to 179 of the button's 20 to 179, so those pixels have to show the lock's
        // dark colour instead of the button's green.
        layout.widgets.push_back(Widget("Canvas/Shop/LegButton/Lock", "Image", {100, 20, 80, 80},
                                        {0.1f, 0.1f, 0.1f, 1}));
        layout.widgets.push_back(
            Widget("Canvas/Shop/LegButton/Label", "Text", {20, 20, 160, 80}, {1, 1, 1, 1}));
    }
    PngImage image;
    LayoutFile layout;
};

TEST_F(AppPixelCheckLayout, AWidgetDrawnWhereItsRectIsPasses) {
    Fill(image, {20, 20, 160, 80}, {51, 153, 76});
    Fill(image, {100, 20, 80, 80}, {25, 25, 25});
    // The widget is asked for by the last part of its path. The label was never painted, yet the
    // check passes, so missing text over a button does not count against the button.
    EXPECT_EQ(PixelCheck(image, layout).Widget("LegButton"), "");
}

TEST_F(AppPixelCheckLayout, AWidgetDrawnElsewhereFails) {
    // Painted at y 110 to 189, wholly below the button's rectangle, which ends at y 99. Inside the
    // rectangle only the background is left, hence no fitting pixel at all.
    Fill(image, {20, 110, 160, 80}, {51, 153, 76});
    const std::string why = PixelCheck(image, layout).Widget("LegButton");
    EXPECT_NE(why.find("LegButton: only 0 of"), std::string::npos) << why;
}

TEST_F(AppPixelCheckLayout, AMissingOverlayFails) {
    Fill(image, {20, 20, 160, 80}, {51, 153, 76});  // no lock drawn over it
    EXPECT_NE(PixelCheck(image, layout).Widget("LegButton"), "");
}

TEST_F(AppPixelCheckLayout, AWidgetNotInTheLayoutIsNamed) {
    EXPECT_EQ(PixelCheck(image, layout).Widget("BattleButton"),
              "BattleButton: not drawn (no such widget in the layout)");
}

TEST_F(AppPixelCheckLayout, RenderersUnderAPathNeedOnePartShowing) {
    LayoutRenderer leg{"Robot/Leg_1/LeftLeg",   "Capsule", {40, 120, 20, 40}, {50, 140},
                       {0.3f, 0.48f, 0.68f, 1}, true};
    layout.renderers.push_back(leg);
    // Tells two failures apart: it stays false when renderers exist but do not show, and turns
    // true when the path has none.
    bool none = false;
    EXPECT_NE(PixelCheck(image, layout).RenderersUnder("Robot/Leg_1", none), "");
    EXPECT_FALSE(none);
    // Only 200 of the rectangle's 800 pixels are painted, slightly darker than the material. A
    // partly hidden, shaded leg still has to count as showing.
    Fill(image, {45, 130, 10, 20}, {70, 110, 160});
    EXPECT_EQ(PixelCheck(image, layout).RenderersUnder("Robot/Leg_1", none), "");
    EXPECT_EQ(PixelCheck(image, layout).RenderersUnder("Robot/Leg_10", none),
              "Robot/Leg_10: no mesh renderer drawn under it");
    EXPECT_TRUE(none);
}

// A robot standing on a grey floor, seen from behind.
class AppPixelCheckShadow : public ::testing::Test {
protected:
    AppPixelCheckShadow() : image(Canvas(200, 200, {153, 153, 153})) {
        layout.width = layout.height = 200;
        layout.renderers.push_back(
            {"Floor", "Box", {0, 100, 200, 100}, {100, 150}, {0.6f, 0.6f, 0.6f, 1}, false});
        layout.renderers.push_back(
            {"Robot/Body", "Box", {80, 60, 40, 80}, {100, 100}, {0.3f, 0.48f, 0.68f, 1}, true});
        Fill(image, {80, 60, 40, 80}, {77, 122, 173});
    }
    PngImage image;
    LayoutFile layout;
};

TEST_F(AppPixelCheckShadow, ADarkerPatchOfFloorByTheFeetIsAShadow) {
    // The patch starts at the body's right edge and passes it by 30 pixels. Every channel falls
    // from 153 to 90, about 0.59, so it is still the floor's grey, only darker.
    Fill(image, {110, 120, 40, 25}, {90, 90, 90});
    EXPECT_EQ(PixelCheck(image, layout).ShadowUnder("Robot", "Floor"), "");
}

TEST_F(AppPixelCheckShadow, EvenlyLitFloorHasNoShadow) {
    const std::string why = PixelCheck(image, layout).ShadowUnder("Robot", "Floor");
    EXPECT_NE(why.find("Robot: no shadow under it on Floor"), std::string::npos) << why;
}

TEST_F(AppPixelCheckShadow, AShadowFarFromTheFeetIsNotTheirs) {
    // Equally dark, but at y 10 to 34, well above the feet and the floor.
    Fill(image, {0, 10, 40, 25}, {90, 90, 90});
    EXPECT_NE(PixelCheck(image, layout).ShadowUnder("Robot", "Floor"), "");
}

TEST_F(AppPixelCheckShadow, SomethingDarkOfAnotherColourIsNoShadow) {
    // Red and blue fall to 20 while green stays at 90. Shade would dim the channels alike, so this
    // reads as an object.
    Fill(image, {110, 120, 40, 25}, {20, 90, 20});
    EXPECT_NE(PixelCheck(image, layout).ShadowUnder("Robot", "Floor"), "");
}

TEST_F(AppPixelCheckShadow, FarPostsFadeIntoTheSkyAboveThem) {
    Fill(image, {0, 0, 200, 60}, {210, 230, 250});  // sky
    layout.renderers.push_back(
        {"NearPost", "Box", {10, 110, 20, 40}, {20, 130}, {0.75f, 0.3f, 0.3f, 1}, true});
    layout.renderers.push_back(
        {"FarPost", "Box", {150, 62, 10, 10}, {155, 67}, {0.75f, 0.3f, 0.3f, 1}, true});
    Fill(image, {10, 110, 20, 40}, {190, 77, 77});
    Fill(image, {150, 62, 10, 10}, {190, 77, 77});
    // One checker serves the whole test and has to read the image as it stands at each call,
    // because the far post is repainted between the first two checks.
    PixelCheck check(image, layout);
    EXPECT_NE(check.FogBetween("NearPost", "FarPost"), "") << "no fog: both alike";
    // Green has gone from 77 to 200 on its way to the sky's 230, about four fifths of the
    // distance, which is what fog does to a far thing.
    Fill(image, {150, 62, 10, 10}, {205, 200, 215});
    EXPECT_EQ(check.FogBetween("NearPost", "FarPost"), "");
    EXPECT_NE(check.FogBetween("FarPost", "NearPost"), "") << "the near one is the clear one";
    EXPECT_EQ(check.FogBetween("NearPost", "Missing"), "Missing: not on screen");
}

}  // namespace
}  // namespace lf::check
