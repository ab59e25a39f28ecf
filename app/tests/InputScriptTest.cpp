/*
 * Checks scripted clicks, keys and drags in three stages: what the parser refuses, which SDL
 * events a parsed script gives for a frame, and what those events do once the bridge has passed
 * them to the engine's input. EventsFor is called with rising frame numbers, and also takes the
 * scene for finding widgets by name, a mapping from screen pixels to window points, and a callback
 * for problems met while running.
 */
#include <gtest/gtest.h>

#include "app/InputBridge.h"
#include "app/InputScript.h"
#include "app/tests/WidgetScene.h"

namespace lf {
namespace {

TEST(AppInputScript, BadLinesNameFileAndLine) {
    auto Repeat = [](const std::string& line, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += line;
        return out;
    };
    const std::pair<std::string, std::string> cases[] = {
        {"click 1 2", "s.txt:1: a step starts with its frame number, got \"click\""},
        {"# fine\n\n10", "s.txt:3: missing command after the frame number"},
        {"10 key Hyper", "s.txt:1: unknown key \"Hyper\""},
        {"10 drag 1 2 3 4",
         "s.txt:1: unknown step \"drag\" (click, key or drag, with their arguments)"},
        {"10 drag 1 2 3 4 0", "s.txt:1: drag needs X0 Y0 X1 Y1 FRAMES"},
        {"-1 key R", "s.txt:1: a step starts with its frame number, got \"-1\""},
        {"2.5 key R", "s.txt:1: a step starts with its frame number, got \"2.5\""},
        {"10 jump", "s.txt:1: unknown step \"jump\" (click, key or drag, with their arguments)"},
        {"0 drag 10 10 20 20 2147483520", "s.txt:1: a drag lasts at most 36000 frames"},
        {"0 drag 10 10 20 20 99999999999999999999", "s.txt:1: drag needs X0 Y0 X1 Y1 FRAMES"},
        {"2147483647 key R", "s.txt:1: a step's frame is at most 1000000"},
        {"99999999999999999999 key R", "s.txt:1: a step's frame is at most 1000000"},
        {"1 click 1e30 5", "s.txt:1: click needs X Y in window points, or a widget name"},
        {"1 key R " + std::string(300, ' '), "s.txt:1: a line is longer than 256 characters"},
        {std::string(2000, '\0'), "s.txt:1: a line is longer than 256 characters"},
        {Repeat("0 drag 1 1 2 2 36000\n", 28),
         "s.txt:28: the script makes more than 1000000 input events"},
    };
    for (const auto& [text, error] : cases) {
        std::string why;
        const auto script = InputScript::Parse(text, "s.txt", why);
        EXPECT_FALSE(script) << text;
        EXPECT_EQ(why, error);
    }
}

TEST(AppInputScript, AnEndlessFileIsRefusedAfterItsCap) {
    std::string why;
    // The device never runs out of bytes and reports no useful size, so Load must stop by counting
    // what it has read.
    EXPECT_FALSE(InputScript::Load("/dev/zero", why));
    EXPECT_EQ(why, "/dev/zero: larger than 1 MiB");
}

TEST(AppInputScript, AClickPressesNowAndReleasesTwoFramesLater) {
    std::string why;
    auto script = InputScript::Parse("5 click 10 20\n", "s", why);
    ASSERT_TRUE(script) << why;
    // The script gives coordinates and names no widget, so an unchanged mapping and a null scene
    // are enough.
    auto noWindow = [](Vector2 p) { return p; };
    // FAIL returns from the function it stands in without a value, so it needs a lambda that
    // returns void.
    auto say = [](const std::string& line) { FAIL() << line; };
    EXPECT_TRUE(script->EventsFor(4, nullptr, noWindow, say).empty());
    const auto now = script->EventsFor(5, nullptr, noWindow, say);
    // An ASSERT, because the next lines index the list: the press is its second event.
    ASSERT_EQ(now.size(), 2u);
    EXPECT_EQ(now[1].type, SDL_MOUSEBUTTONDOWN);
    EXPECT_EQ(now[1].button.x, 10);
    EXPECT_EQ(now[1].button.y, 20);
    EXPECT_TRUE(script->EventsFor(6, nullptr, noWindow, say).empty());
    // The press was on frame 5, so the release is due on 5 + 2 = 7, with nothing in between.
    const auto later = script->EventsFor(7, nullptr, noWindow, say);
    ASSERT_EQ(later.size(), 1u);
    EXPECT_EQ(later[0].type, SDL_MOUSEBUTTONUP);
    EXPECT_TRUE(script->Finished(8));
}

class AppInputScriptScene : public test::WidgetScene {
protected:
    // Runs frames as the app does: script events through the bridge, then a tick.
    void Play(InputScript& script, int frames) {
        // At one pixel per point the mapping only flips y about the height of 960.
        bridge.SetViewport(1, 1, 960, 540);
        auto toWindow = [this](Vector2 p) { return bridge.ToWindow(p); };
        auto say = [this](const std::string& line) { said.push_back(line); };
        // The counter is a member, so a second call would go on from where the first stopped.
        for (int end = frame + frames; frame < end; ++frame) {
            // Events go in before the tick, so that the tick works on this frame's input. A
            // widget's place is mapped to window points by the same bridge that maps it back in
            // Handle, so both must use one viewport.
            for (const SDL_Event& e : script.EventsFor(frame, &scene, toWindow, say))
                bridge.Handle(e, input);
            engine.Tick(1.0f / 60);
        }
    }
    InputBridge bridge;
    int frame = 0;
    std::vector<std::string> said;
};

TEST_F(AppInputScriptScene, ClickingAWidgetByNameClicksItThroughTheBridge) {
    Button& leg = Place("LegButton", {40, 100, 200, 120}).AddComponent<Button>();
    // The second button would catch a click that lands on the wrong widget.
    Button& other = Place("Other", {300, 100, 200, 120}).AddComponent<Button>();
    int legClicks = 0, otherClicks = 0;
    struct Counter {
        int* n;
        void Hit() { ++*n; }
    } legCounter{&legClicks}, otherCounter{&otherClicks};
    leg.OnClick().Subscribe(&legCounter, &Counter::Hit);
    other.OnClick().Subscribe(&otherCounter, &Counter::Hit);

    std::string why;
    auto script = InputScript::Parse("3 click LegButton\n", "s", why);
    ASSERT_TRUE(script) << why;
    // The press comes on frame 3 and the release on frame 5, so frames 0 to 7 hold the whole
    // click.
    Play(*script, 8);
    EXPECT_EQ(legClicks, 1);
    EXPECT_EQ(otherClicks, 0);
    EXPECT_TRUE(said.empty());
}

TEST_F(AppInputScriptScene, AMissingWidgetIsSaidAndSkipped) {
    std::string why;
    auto script = InputScript::Parse("1 click Nowhere\n", "s.txt", why);
    // Parsing succeeds because names are looked up only when the step's frame comes; the missing
    // one is then reported once, with its script line.
    ASSERT_TRUE(script) << why;
    Play(*script, 4);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0], "s.txt:1: no object \"Nowhere\" to click in the open scene");
}

TEST_F(AppInputScriptScene, ADragMovesTheFingerFrameByFrame) {
    std::string why;
    auto script = InputScript::Parse("0 drag 100 500 300 500 4\n", "s", why);
    ASSERT_TRUE(script) << why;
    bridge.SetViewport(1, 1, 960, 540);
    auto toWindow = [this](Vector2 p) { return bridge.ToWindow(p); };
    auto quiet = [](const std::string&) {};
    // Passes on one frame's events without a tick, so the touch can be read between frames; the
    // test ends the first frame itself.
    auto feed = [&](int f) {
        for (const SDL_Event& e : script->EventsFor(f, &scene, toWindow, quiet))
            bridge.Handle(e, input);
    };
    // Window y 500 is screen y 460 on a 960-tall screen.
    feed(0);
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(0).position, (Vector2{100, 460}));
    input.OnFrameEnd();
    feed(1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    // The drag covers 200 points in 4 frames, 50 a frame: 100 + 50 = 150.
    EXPECT_EQ(input.GetTouch(0).position, (Vector2{150, 460}));
    // The same step reaches x = 300 on frame 4, and by frame 5 the finger has lifted. No frame is
    // ended in this loop, so the Ended touch is still there to read.
    for (int f = 2; f <= 5; ++f) feed(f);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(0).position, (Vector2{300, 460}));
    EXPECT_TRUE(script->Finished(6));
}

}  // namespace
}  // namespace lf
