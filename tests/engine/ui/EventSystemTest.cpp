/*
 * Drives pointer and touch input through engine frames and checks which graphic is hit, which
 * button clicks and in what order graphics are drawn. Widgets are placed by pixel rect on the
 * fixture's canvas, where one unit is one pixel. A click takes two ticks, one that sees the press
 * and one that sees the release, while hover and raycast queries are answered between ticks from
 * the current position.
 */
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace lf {
namespace {

using test::ClickCounter;

class EventSystemTest : public test::UiFixture {};

// One button under one canvas group, in every way the group can be set.
TEST_F(EventSystemTest, CanvasGroupRulesForHitsAndClicks) {
    // The first five fields set up the group, the last two are what must follow. Being over and
    // being clicked are separate because a button that is not interactable still catches the
    // pointer.
    struct Case {
        const char* name;
        float alpha;
        bool interactable, blocksRaycasts;
        bool over, clicked;
    };
    const Case cases[] = {
        {"plain", 1, true, true, true, true},
        {"not interactable: still blocks, no click", 1, false, true, true, false},
        {"rays pass: not over, no click", 1, true, false, false, false},
        {"alpha 0 still blocks and clicks", 0, true, true, true, true},
        {"hidden the way a fade-out leaves it", 0, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& panel = Place(c.name, {0, 0, 400, 400});
        auto& group = panel.AddComponent<CanvasGroup>();
        group.SetAlpha(c.alpha);
        group.SetInteractable(c.interactable);
        group.SetBlocksRaycasts(c.blocksRaycasts);
        // The button covers x 100 to 300 and y 100 to 200, so the pointer at (150, 150) is inside.
        // The panel has no graphic of its own, which leaves the button as the one thing to hit.
        Button& button = AddButton("Button", {100, 100, 200, 100}, &panel);
        ClickCounter counter;
        counter.Watch(button);

        input.SetPointerPosition({150, 150});
        EXPECT_EQ(Events().IsPointerOverGameObject(), c.over);
        ClickAt({150, 150});
        EXPECT_EQ(counter.clicks, c.clicked ? 1 : 0);
        EXPECT_FLOAT_EQ(button.EffectiveAlpha(), c.alpha);
        // Each case adds a new panel over the same area. Left active, the "plain" button would
        // catch the pointer in the "rays pass" case and make it look as if the pointer were over
        // something.
        panel.SetActive(false);
    }
}

TEST_F(EventSystemTest, NestedGroupsMultiplyAlphaAndAndTheirFlags) {
    GameObject& outer = Place("Outer", {0, 0, 500, 500});
    auto& outerGroup = outer.AddComponent<CanvasGroup>();
    GameObject& inner = Place("Inner", {0, 0, 500, 500}, &outer);
    auto& innerGroup = inner.AddComponent<CanvasGroup>();
    Button& button = AddButton("Button", {0, 0, 100, 100}, &inner);
    outerGroup.SetAlpha(0.5f);
    innerGroup.SetAlpha(0.5f);
    outerGroup.SetInteractable(false);
    // Alpha multiplies down the chain: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(button.EffectiveAlpha(), 0.25f);
    EXPECT_FALSE(button.IsClickable()) << "an outer group switches off everything below";

    // Cuts the chain at the inner group, so the button sees its 0.5 alone and the outer group's
    // interactable flag no longer reaches it.
    innerGroup.SetIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(button.EffectiveAlpha(), 0.5f);
    EXPECT_TRUE(button.IsClickable());

    innerGroup.SetIgnoreParentGroups(false);
    outerGroup.SetEnabled(false);
    EXPECT_TRUE(button.IsClickable()) << "a disabled group counts as absent";
}

TEST_F(EventSystemTest, PressOnOneButtonAndReleaseOnAnotherClicksNeither) {
    Button& a = AddButton("A", {0, 0, 100, 100});
    Button& b = AddButton("B", {200, 0, 100, 100});
    ClickCounter ca, cb;
    ca.Watch(a);
    cb.Watch(b);
    PressAt({50, 50});
    EXPECT_TRUE(a.IsPressed());
    // The pointer moves to B and is released within one tick, so the press on A ends over another
    // button. A must drop its pressed state without a click, and B was not pressed.
    ReleaseAt({250, 50});
    EXPECT_EQ(ca.clicks, 0);
    EXPECT_EQ(cb.clicks, 0);
    EXPECT_FALSE(a.IsPressed());

    // A drag that leaves the button and comes back still clicks it once.
    PressAt({50, 50});
    // This tick lets the event system see the held pointer outside the button, so the release at
    // (60, 60) is a true return and not a short move within it.
    input.SetPointerPosition({400, 400});
    engine.Tick(DT);
    ReleaseAt({60, 60});
    EXPECT_EQ(ca.clicks, 1);
}

TEST_F(EventSystemTest, LaterSiblingsAreOnTopAndNotInteractableButtonsStillBlock) {
    Button& below = AddButton("Below", {0, 0, 200, 200});
    Button& above = AddButton("Above", {50, 50, 200, 200});
    ClickCounter cBelow, cAbove;
    cBelow.Watch(below);
    cAbove.Watch(above);

    // (100, 100) lies in the overlap of both buttons, which spans 50 to 200 on each axis.
    ClickAt({100, 100});
    EXPECT_EQ(cAbove.clicks, 1);
    EXPECT_EQ(cBelow.clicks, 0);

    above.SetInteractable(false);
    ClickAt({100, 100});
    EXPECT_EQ(cAbove.clicks, 1) << "not interactable";
    EXPECT_EQ(cBelow.clicks, 0) << "and it still catches the ray";

    above.SetRaycastTarget(false);
    ClickAt({100, 100});
    EXPECT_EQ(cBelow.clicks, 1) << "once it lets rays pass, the one below gets them";

    above.GetGameObject().SetActive(false);
    // Rays are switched back on so that being inactive is the one reason left for the click to
    // pass through.
    above.SetRaycastTarget(true);
    ClickAt({100, 100});
    EXPECT_EQ(cBelow.clicks, 2) << "an inactive button is not there";
}

TEST_F(EventSystemTest, ChildGraphicsRouteToTheirButtonAndLabelsLetRaysPass) {
    Button& button = AddButton("Button", {0, 0, 200, 100});
    GameObject& icon = Place("Icon", {0, 0, 50, 50}, &button.GetGameObject());
    icon.AddComponent<Image>();
    GameObject& caption = Place("Caption", {0, 200, 300, 100});
    caption.AddComponent<Text>().SetText("Level 1");
    ClickCounter counter;
    counter.Watch(button);

    // The ray reports the icon, being the child drawn over the button, yet the click goes to the
    // button above it in the hierarchy.
    EXPECT_EQ(Events().Raycast({10, 10}), icon.GetComponent<Image>());
    ClickAt({10, 10});
    EXPECT_EQ(counter.clicks, 1);

    // Inside the caption, which spans y 200 to 300, and clear of the button, which ends at y 100.
    input.SetPointerPosition({100, 250});
    EXPECT_FALSE(Events().IsPointerOverGameObject()) << "a caption does not swallow steering";

    // A full-screen panel above everything takes the pointer and clicks nothing.
    GameObject& blocker = scene.CreateObject("Blocker", &canvasObject.GetTransform());
    // With no RectTransform the blocker fills the 1080 x 1920 canvas, which is why (1000, 1800)
    // further down still hits it. Created last, it lies on top of the button.
    blocker.AddComponent<Image>();
    ClickAt({10, 10});
    EXPECT_EQ(counter.clicks, 1);
    input.SetPointerPosition({1000, 1800});
    EXPECT_TRUE(Events().IsPointerOverGameObject());
}

TEST_F(EventSystemTest, TouchesClickByFingerAndTheMouseCopyOfATouchClicksOnce) {
    Button& button = AddButton("Button", {0, 0, 200, 200});
    ClickCounter counter;
    counter.Watch(button);

    input.BeginTouch(5, {20, 20});
    EXPECT_TRUE(Events().IsPointerOverGameObject(5));
    EXPECT_FALSE(Events().IsPointerOverGameObject(6)) << "no such finger";
    engine.Tick(DT);
    input.EndTouch(5);
    engine.Tick(DT);
    EXPECT_EQ(counter.clicks, 1);

    // A cancelled touch clicks nothing.
    input.BeginTouch(5, {20, 20});
    engine.Tick(DT);
    input.CancelTouch(5);
    engine.Tick(DT);
    EXPECT_EQ(counter.clicks, 1);

    // The app feeds the mouse as pointer and as finger 0 at once.
    input.SetPointerPosition({30, 30});
    input.PressPointer(0);
    input.BeginTouch(0, {30, 30});
    engine.Tick(DT);
    input.ReleasePointer(0);
    input.EndTouch(0);
    // The count goes from 1 to 2. Handling the pointer and finger 0 as separate presses would make
    // it 3.
    engine.Tick(DT);
    EXPECT_EQ(counter.clicks, 2);
}

TEST_F(EventSystemTest, ClickRunsTheAuthoredListThenTheCodeEvent) {
    Button& button = AddButton("Button", {0, 0, 100, 100});
    GameObject& panel = scene.CreateObject("Panel");
    panel.SetActive(false);
    button.OnClickCalls().Add(EventCall::SetActive(panel, true));
    bool panelWasActive = false;
    // Records the panel's state at the moment the code event fires. It is true just when the
    // authored list has already run.
    button.OnClick().Subscribe([&] { panelWasActive = panel.ActiveSelf(); });
    ClickAt({10, 10});
    EXPECT_TRUE(panelWasActive);
}

TEST_F(EventSystemTest, DrawListFollowsSortingOrderThenHierarchy) {
    Button& a = AddButton("A", {0, 0, 10, 10});
    Image& child = Place("Child", {0, 0, 5, 5}, &a.GetGameObject()).AddComponent<Image>();
    Button& b = AddButton("B", {0, 0, 10, 10});
    GameObject& overlay = MakeCanvas();
    // The overlay is created last but sorts below the fixture's canvas at -1, so its image comes
    // first. Within a canvas a parent precedes its children, and they precede its next sibling: a,
    // child, b.
    overlay.GetComponent<Canvas>()->SetSortingOrder(-1);
    Image& back = scene.CreateObject("Back", &overlay.GetTransform()).AddComponent<Image>();
    const std::vector<Graphic*> expected = {&back, &a, &child, &b};
    EXPECT_EQ(Events().DrawList(), expected);

    overlay.SetActive(false);
    EXPECT_EQ(Events().DrawList().size(), 3u);
    scene.Destroy(canvasObject);
    engine.Tick(DT);
    // The overlay is still inactive, so destroying the other canvas leaves nothing to draw.
    EXPECT_TRUE(Events().DrawList().empty());
}

}  // namespace
}  // namespace lf
