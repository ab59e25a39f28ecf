#include <imgui.h>

#include "app/WidgetRenderer.h"
#include "app/tests/WidgetScene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace lf {
namespace {

class AppWidgetRenderer : public test::WidgetScene {
protected:
    AppWidgetRenderer() {
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.Fonts->AddFontDefault();
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);  // builds the atlas; no GL needed
        io.DisplaySize = ImVec2(540, 960);
        io.DeltaTime = 1.0f / 60;
    }
    ~AppWidgetRenderer() override { ImGui::DestroyContext(); }

    // Vertices the widgets put into a draw list.
    int DrawnVertices(std::vector<DrawnWidget>* drawn = nullptr) {
        ImGui::NewFrame();
        ImDrawList& list = *ImGui::GetBackgroundDrawList();
        WidgetRenderer renderer(ImGui::GetFont(), 13);
        renderer.Draw(scene, list, 960, drawn);
        const int n = list.VtxBuffer.Size;
        ImGui::EndFrame();
        return n;
    }
};

TEST_F(AppWidgetRenderer, RecordsWhatIsDrawnInOrderWithItsScreenRect) {
    GameObject& panel = Place("Panel", {0, 0, 540, 300});
    panel.AddComponent<Image>().SetColor({0.2f, 0.3f, 0.9f, 1});
    Place("Buy", {20, 20, 200, 100}, &panel).AddComponent<Button>().SetInteractable(false);
    Place("Price", {20, 20, 200, 100}, &panel).AddComponent<Text>().SetText("250");
    GameObject& hidden = Place("Hidden", {0, 400, 100, 100});
    hidden.AddComponent<Image>();
    hidden.SetActive(false);

    std::vector<DrawnWidget> drawn;
    EXPECT_GT(DrawnVertices(&drawn), 0);
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].path, "Canvas/Panel");
    EXPECT_EQ(drawn[0].kind, GraphicKind::Image);
    EXPECT_EQ(drawn[0].screenRect, (Rect{0, 0, 540, 300}));
    EXPECT_EQ(drawn[1].path, "Canvas/Panel/Buy");
    EXPECT_FALSE(drawn[1].clickable);
    EXPECT_LT(drawn[1].color.a, 1) << "a locked button is drawn faded";
    EXPECT_EQ(drawn[2].text, "250");

    std::vector<DrawnWidget> recorded;
    WidgetRenderer::Record(scene, recorded);
    ASSERT_EQ(recorded.size(), drawn.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) EXPECT_EQ(recorded[i].path, drawn[i].path);
}

TEST_F(AppWidgetRenderer, CanvasesDrawBySortingOrder) {
    GameObject& top = MakeCanvas("Top");
    top.GetComponent<Canvas>()->SetSortingOrder(5);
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
    EXPECT_EQ(drawn.size(), 2u);
}

TEST_F(AppWidgetRenderer, AnEmptyFillDrawsNothingAndEverySpriteDrawsSomething) {
    Image& dial = Place("Dial", {0, 0, 100, 100}).AddComponent<Image>();
    dial.SetFillMethod(FillMethod::Radial);
    dial.SetFillAmount(0);
    EXPECT_EQ(DrawnVertices(), 0);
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

}  // namespace
}  // namespace lf
