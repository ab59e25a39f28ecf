/*
 * Draws small widget trees through WidgetRenderer into an ImGui draw list and checks both what was
 * recorded and what geometry came out. The fixture sets up an ImGui context with a font atlas but
 * no graphics backend, so vertex counts, vertex positions and texture ids stand in for pixels.
 * Each test places widgets in the scene, runs one or more frames through the shared renderer and
 * compares the results. Widget rects count y upwards from the bottom, while draw list vertices
 * count it downwards from the top.
 */
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "app/WidgetRenderer.h"
#include "app/tests/WidgetScene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace lf {
namespace {

// Widened to pointer size first, so the result can be compared with the ids found in draw
// commands.
ImTextureID Texture(unsigned name) {
    return reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(name));
}

class AppWidgetRenderer : public test::WidgetScene {
protected:
    AppWidgetRenderer() {
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        // Without a file name ImGui neither loads nor saves window settings, so runs do not affect
        // each other.
        io.IniFilename = nullptr;
        io.Fonts->AddFontDefault();
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);  // builds the atlas; no GL needed
        io.DisplaySize = ImVec2(540, 960);
        io.DeltaTime = 1.0f / 60;
        renderer = std::make_unique<WidgetRenderer>(io.Fonts->Fonts[0], 13);
    }
    ~AppWidgetRenderer() override { ImGui::DestroyContext(); }

    // Vertices the widgets put into a draw list; the textures it drew with.
    int DrawnVertices(std::vector<DrawnWidget>* drawn = nullptr,
                      std::vector<ImTextureID>* textures = nullptr) {
        ImGui::NewFrame();
        // The background list starts empty each frame, so its vertex count is exactly what this
        // Draw call added.
        ImDrawList& list = *ImGui::GetBackgroundDrawList();
        renderer->Draw(scene, list, 960, drawn);
        const int n = list.VtxBuffer.Size;
        if (textures)
            for (const ImDrawCmd& cmd : list.CmdBuffer) textures->push_back(cmd.TextureId);
        // Closes the frame without rendering it, so a test can call this helper again and compare
        // two counts.
        ImGui::EndFrame();
        return n;
    }

    std::unique_ptr<WidgetRenderer> renderer;
};

TEST_F(AppWidgetRenderer, RecordsWhatIsDrawnInOrderWithItsScreenRect) {
    GameObject& panel = Place("Panel", {0, 0, 540, 300});
    panel.AddComponent<Image>().SetColor({0.2f, 0.3f, 0.9f, 1});
    Place("Buy", {20, 20, 200, 100}, &panel).AddComponent<Button>().SetInteractable(false);
    Place("Price", {20, 20, 200, 100}, &panel).AddComponent<Text>().SetText("250");
    // An inactive object must leave no record, which is why three records are expected from four
    // placed widgets.
    GameObject& hidden = Place("Hidden", {0, 400, 100, 100});
    hidden.AddComponent<Image>();
    hidden.SetActive(false);

    std::vector<DrawnWidget> drawn;
    EXPECT_GT(DrawnVertices(&drawn), 0);
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].path, "Canvas/Panel");
    EXPECT_EQ(drawn[0].kind, GraphicKind::Image);
    // The record keeps the y-up rect given to Place, as the canvas has one pixel per unit.
    EXPECT_EQ(drawn[0].screenRect, (Rect{0, 0, 540, 300}));
    EXPECT_EQ(drawn[1].path, "Canvas/Panel/Buy");
    EXPECT_FALSE(drawn[1].clickable);
    EXPECT_LT(drawn[1].color.a, 1) << "a locked button is drawn faded";
    EXPECT_EQ(drawn[2].text, "250");

    // Record needs no renderer, font or draw list, yet must list the same widgets in the same
    // order as a real draw.
    std::vector<DrawnWidget> recorded;
    WidgetRenderer::Record(scene, recorded);
    ASSERT_EQ(recorded.size(), drawn.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) EXPECT_EQ(recorded[i].path, drawn[i].path);
}

TEST_F(AppWidgetRenderer, CanvasesDrawBySortingOrder) {
    GameObject& top = MakeCanvas("Top");
    top.GetComponent<Canvas>()->SetSortingOrder(5);
    // Over is created before Under, so the expected order cannot come from the order in which the
    // images were made.
    Place("Over", {0, 0, 10, 10}, &top).AddComponent<Image>();
    Place("Under", {0, 0, 10, 10}).AddComponent<Image>();
    std::vector<DrawnWidget> drawn;
    DrawnVertices(&drawn);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].path, "Canvas/Under");
    EXPECT_EQ(drawn[1].path, "Top/Over");
}

TEST_F(AppWidgetRenderer, AFullyFadedGroupDrawsNothingButStillLaysOut) {
    GameObject& panel = Place("Panel", {0, 0, 540, 300});
    panel.AddComponent<CanvasGroup>().SetAlpha(0);
    Place("Bar", {10, 10, 300, 40}, &panel).AddComponent<Slider>().SetValue(0.5f);
    Place("Icon", {10, 60, 40, 40}, &panel).AddComponent<Image>().SetSprite("lock");
    std::vector<DrawnWidget> drawn;
    EXPECT_EQ(DrawnVertices(&drawn), 0);
    // Panel has only a CanvasGroup and no graphic, so the two records are Bar and Icon.
    EXPECT_EQ(drawn.size(), 2u);
}

TEST_F(AppWidgetRenderer, AnEmptyFillDrawsNothingAndEverySpriteDrawsSomething) {
    Image& dial = Place("Dial", {0, 0, 100, 100}).AddComponent<Image>();
    dial.SetFillMethod(FillMethod::Radial);
    dial.SetFillAmount(0);
    EXPECT_EQ(DrawnVertices(), 0);
    // Each name is drawn half filled by all three methods, 60 draws in all, so a shape that fails
    // to clip under one method is found.
    for (const char* sprite :
         {"",     "rect",  "circle",    "ring",    "lock", "coin",          "heart",
          "bolt", "speed", "crosshair", "arrow",   "star", "tag",           "panel",
          "plus", "check", "rocket",    "grenade", "gear", "no-such-sprite"}) {
        dial.SetSprite(sprite);
        for (const FillMethod m :
             {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial}) {
            dial.SetFillMethod(m);
            dial.SetFillAmount(0.5f);
            EXPECT_GT(DrawnVertices(), 0) << sprite;
        }
    }
}

TEST_F(AppWidgetRenderer, AnImageNamingARenderedIconShowsItsTexture) {
    Place("Icon", {20, 20, 160, 160}).AddComponent<Image>().SetSprite("icons/limbs/leg_1");
    Place("Other", {200, 20, 160, 160}).AddComponent<Image>().SetSprite("bolt");
    // The key is the sprite name the image carries, so Icon picks up texture 7 while Other keeps
    // its shape.
    renderer->SetIcon("icons/limbs/leg_1", 7);
    std::vector<DrawnWidget> drawn;
    std::vector<ImTextureID> textures;
    DrawnVertices(&drawn, &textures);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_TRUE(drawn[0].icon);
    EXPECT_FALSE(drawn[1].icon);
    EXPECT_NE(std::find(textures.begin(), textures.end(), Texture(7)), textures.end());

    renderer->SetIcon("icons/limbs/leg_1", 0);
    // DrawnVertices appends to textures, so without clearing, the id from the first frame would
    // still be found.
    drawn.clear();
    textures.clear();
    DrawnVertices(&drawn, &textures);
    EXPECT_FALSE(drawn[0].icon) << "a forgotten icon falls back to the shape";
    EXPECT_EQ(std::find(textures.begin(), textures.end(), Texture(7)), textures.end());
}

TEST_F(AppWidgetRenderer, TextRecordsWhereItsGlyphsLandAndAnOutlineStampsRoundThem) {
    Text& label = Place("Value", {100, 500, 300, 80}).AddComponent<Text>();
    label.SetText("1234");
    label.SetFontSize(40);
    std::vector<DrawnWidget> drawn;
    const int shadowed = DrawnVertices(&drawn);
    ASSERT_EQ(drawn.size(), 1u);
    // Ink is where the glyphs landed, and must lie inside the placed rect: x from 100 to 400, y
    // from 500 to 580, with its middle at 100 + 300 / 2 = 250.
    const Rect ink = drawn[0].ink;
    EXPECT_GT(ink.width, 10);
    EXPECT_GT(ink.height, 10);
    EXPECT_GE(ink.x, 100);
    EXPECT_LE(ink.x + ink.width, 400);
    EXPECT_GE(ink.y, 500);
    EXPECT_LE(ink.y + ink.height, 580);
    EXPECT_NEAR(ink.x + ink.width * 0.5f, 250, 1) << "centred";

    label.SetOutline(true);
    // Glyphs with one shadow make two copies and glyphs with eight stamps make nine, so the count
    // must pass three times two.
    EXPECT_GT(DrawnVertices(), shadowed * 3) << "eight stamps round the glyphs, not one shadow";
}

// A reload ring fills as an arc, so the icon it circles stays in view: the middle
// of a half-filled ring draws nothing, where a filled dial would cover it.
TEST_F(AppWidgetRenderer, ARadialRingFillsAsAnArcAroundItsMiddle) {
    Image& ring = Place("Ring", {0, 0, 200, 200}).AddComponent<Image>();
    ring.SetFillMethod(FillMethod::Radial);
    ring.SetFillAmount(0.5f);
    ring.SetSprite("ring");
    // Runs its own frame instead of DrawnVertices because it needs the vertex positions, not their
    // number.
    ImGui::NewFrame();
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    renderer->Draw(scene, list, 960);
    // The ring's centre is 100 above the bottom, which is 960 - 100 = 860 in the draw list's
    // y-down pixels.
    const ImVec2 middle{100, 860};
    float nearest = 1e9f;
    for (const ImDrawVert& v : list.VtxBuffer)
        nearest = std::min(nearest, std::hypot(v.pos.x - middle.x, v.pos.y - middle.y));
    ImGui::EndFrame();
    // A filled wedge would have a vertex at or near the centre; an arc keeps them all out towards
    // the 100 pixel rim.
    EXPECT_GT(nearest, 50);
}

TEST_F(AppWidgetRenderer, AThumbDrawsOnlyWhenAsked) {
    Slider& bar = Place("Bar", {20, 20, 400, 40}).AddComponent<Slider>();
    bar.SetValue(0.5f);
    // Same bar and value in both frames, so the added vertices can only come from the thumb.
    const int plain = DrawnVertices();
    bar.SetThumb(true);
    EXPECT_GT(DrawnVertices(), plain);
}

}  // namespace
}  // namespace lf
