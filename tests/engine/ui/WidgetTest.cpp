/*
 * Checks UI widgets at two levels: setters called directly on components made in an empty scene,
 * and whole scenes read from JSON. The loading tests write a file into a temporary content folder,
 * run SceneLoader on it and inspect either the resulting components or the error text. The largest
 * one goes on to activate the scene, lay it out and clone part of it, so it also covers how
 * parents affect children and how object references behave in a copy.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "support/TempContent.h"

namespace lf {
namespace {

class WidgetTest : public ::testing::Test {
protected:
    // Declaration order matters here: members are built top to bottom, so the folder exists before
    // the engine takes its path and the engine exists before it creates the scene. Destruction
    // runs in reverse.
    test::TempContent content;
    Engine engine{EngineOptions{content.Root(), 1, false}};
    Scene& scene = engine.CreateScene();
};

// The untouched slider runs from 0 to 1, which is why 2 is stored as 1. The event carries the
// stored value, not the requested one, and fires only when that value changes.
TEST_F(WidgetTest, SliderKeepsItsValueInsideItsRange) {
    auto& slider = scene.CreateObject("Bar").AddComponent<Slider>();
    std::vector<float> changes;
    slider.ValueChanged().Subscribe([&](float v) { changes.push_back(v); });
    slider.SetValue(2);
    EXPECT_FLOAT_EQ(slider.Value(), 1);
    slider.SetValue(1);  // no change, no event
    slider.SetMaxValue(200);
    EXPECT_FLOAT_EQ(slider.Value(), 1) << "a wider range keeps the value";
    slider.SetValue(150);
    // With the range at 0 to 200, 150 / 200 gives 0.75.
    EXPECT_FLOAT_EQ(slider.NormalizedValue(), 0.75f);
    slider.SetMaxValue(100);
    EXPECT_FLOAT_EQ(slider.Value(), 100) << "a narrower range pulls it in";
    slider.SetValue(-5);
    EXPECT_FLOAT_EQ(slider.Value(), 0);
    // Four entries for six calls: repeating 1 and widening to 200 raise nothing, while narrowing
    // to 100 raises an event although SetValue was not called.
    EXPECT_EQ(changes, (std::vector<float>{1, 150, 100, 0}));
}

TEST_F(WidgetTest, ImageFillAndGroupAlphaAreClamped) {
    GameObject& o = scene.CreateObject("Dial");
    auto& image = o.AddComponent<Image>();
    auto& group = o.AddComponent<CanvasGroup>();
    image.SetFillAmount(1.5f);
    EXPECT_FLOAT_EQ(image.FillAmount(), 1);
    image.SetFillAmount(-1);
    EXPECT_FLOAT_EQ(image.FillAmount(), 0);
    group.SetAlpha(3);
    EXPECT_FLOAT_EQ(group.Alpha(), 1);
}

// The tint is applied on reading the display colour, multiplied with the button's own colour.
TEST_F(WidgetTest, ButtonLooksDisabledWhenItCannotBeClicked) {
    auto& button = scene.CreateObject("Go").AddComponent<Button>();
    button.SetColor({1, 0.5f, 0, 1});
    EXPECT_EQ(button.DisplayColor(), (Color{1, 0.5f, 0, 1}));
    button.SetInteractable(false);
    EXPECT_EQ(button.DisplayColor(), (Color{1, 0.5f, 0, 1}) * button.DisabledTint());
}

TEST_F(WidgetTest, EveryWidgetLoadsFromItsAuthoredFields) {
    content.Write("scenes/menu.json", R"({"objects": [
      {"id": "canvas", "name": "Canvas", "components": [
        {"type": "Canvas", "scaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920],
         "matchWidthOrHeight": 0.5, "sortingOrder": 2}],
       "children": [
        {"id": "panel", "name": "Panel", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
           "anchoredPosition": [0, 40], "sizeDelta": [-80, 300]},
          {"type": "CanvasGroup", "alpha": 0.5, "interactable": false, "blocksRaycasts": true,
           "ignoreParentGroups": true},
          {"type": "Image", "sprite": "rounded", "color": "#336699", "fillAmount": 2,
           "fillMethod": "Radial", "raycastTarget": false}],
         "children": [
          {"name": "Play", "components": [
            {"type": "Button", "interactable": false, "color": [0.2, 0.8, 0.2],
             "onClick": {"calls": [{"object": {"object": "panel"}, "setActive": false}]}}]},
          {"name": "Label", "components": [
            {"type": "Text", "text": "Level 1", "fontSize": 64, "alignment": "Left"}]},
          {"name": "Health", "components": [
            {"type": "Slider", "minValue": 0, "maxValue": 10, "value": 4, "fillColor": "#FF0000",
             "direction": "RightToLeft"}]}]}]}]})");
    auto loaded = SceneLoader(engine).LoadScene("scenes/menu.json");
    ASSERT_TRUE(loaded) << loaded.Error();
    Scene& menu = engine.SetActiveScene(std::move(loaded.Value()));
    // The scene was made active by hand, so the test finishes the construction of its root objects
    // itself before reading from them.
    for (GameObject* root : menu.Roots()) menu.FinishConstruction(*root);

    EXPECT_EQ(menu.Find("Canvas")->GetComponent<Canvas>()->SortingOrder(), 2);
    GameObject& panel = *menu.Find("Canvas/Panel");
    // The panel stretches across the 1080 wide canvas: 1080 - 80 gives a width of 1000. Its pivot
    // is centred at x = 540, so the left edge is 540 - 500 = 40, and the bottom edge is the 40
    // from anchoredPosition.
    EXPECT_EQ(panel.GetComponent<RectTransform>()->ScreenRect(), (Rect{40, 40, 1000, 300}));
    const auto* image = panel.GetComponent<Image>();
    EXPECT_EQ(image->Sprite(), "rounded");
    EXPECT_FLOAT_EQ(image->FillAmount(), 1) << "clamped when read";
    EXPECT_EQ(image->GetFillMethod(), FillMethod::Radial);
    EXPECT_FALSE(image->RaycastTarget());
    EXPECT_TRUE(panel.GetComponent<CanvasGroup>()->IgnoreParentGroups());
    const auto* button = menu.Find("Canvas/Panel/Play")->GetComponent<Button>();
    EXPECT_FALSE(button->Interactable());
    EXPECT_EQ(button->OnClickCalls().Count(), 1u);
    // The button has no group of its own; the 0.5 comes from the CanvasGroup on its parent panel.
    EXPECT_FLOAT_EQ(button->EffectiveAlpha(), 0.5f);
    const auto* text = menu.Find("Canvas/Panel/Label")->GetComponent<Text>();
    EXPECT_EQ(text->GetText(), "Level 1");
    EXPECT_FLOAT_EQ(text->FontSize(), 64);
    EXPECT_EQ(text->Alignment(), TextAlignment::Left);
    const auto* slider = menu.Find("Canvas/Panel/Health")->GetComponent<Slider>();
    // (4 - 0) / (10 - 0) = 0.4; the RightToLeft direction does not turn it into 0.6.
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.4f);
    EXPECT_EQ(slider->Direction(), SliderDirection::RightToLeft);

    // A copy keeps the list, and its call now points into the copy.
    GameObject& copy = Instantiate(panel, &menu.Find("Canvas")->GetTransform());
    // Child 0 is Play, the first child in the JSON. Click runs the call list even though the
    // button was authored with interactable false.
    copy.GetTransform().GetChild(0).GetGameObject().GetComponent<Button>()->Click();
    EXPECT_FALSE(copy.ActiveSelf());
    EXPECT_TRUE(panel.ActiveSelf());
}

TEST_F(WidgetTest, ASliderWithMaxBelowMinFailsTheLoad) {
    content.Write("scenes/bad.json", R"({"objects": [{"name": "Bar", "components": [
      {"type": "Slider", "minValue": 5, "maxValue": 1}]}]})");
    auto loaded = SceneLoader(engine).LoadScene("scenes/bad.json");
    ASSERT_FALSE(loaded);
    // The message names file, object, component and field in that order, and the whole text is
    // compared, so rewording the loader's error breaks this test.
    EXPECT_EQ(
        loaded.Error(),
        content.Root() +
            R"(/scenes/bad.json: object "Bar": component "Slider": field "maxValue": must not be below "minValue")");
}

}  // namespace
}  // namespace lf
