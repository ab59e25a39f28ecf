/*
 * Feeds raw key, pointer and touch events to Input and checks what game code reads before and
 * after Engine::Tick. The rule under test is that press and release edges last until the end of
 * the next tick, while held state lasts until the release. Keys are also watched from inside a
 * frame by a behaviour that records them in Update; the other tests query Input directly between
 * ticks. Screen's default and minimum sizes are checked at the end.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"

namespace lf {
namespace {

// What a behaviour sees of one key during Update.
class KeyWatcher final : public Behaviour {
public:
    // Compared field by field through the defaulted operator, so whole histories can be matched in
    // one EXPECT_EQ.
    struct Seen {
        bool down, held, up;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
    void Update() override {
        const Input& input = GetEngine().Get<Input>();
        // The order must match the fields of Seen: down, held, up.
        seen.push_back({input.GetKeyDown(Key::R), input.GetKey(Key::R), input.GetKeyUp(Key::R)});
    }
};

class InputTest : public ::testing::Test {
protected:
    Engine engine{EngineOptions{"content", 1, false}};
    Input& input = engine.Get<Input>();
    static constexpr float DT = 1 / 60.f;
};

TEST_F(InputTest, KeyGoesDownIsHeldAndGoesUpOverFrames) {
    auto& watcher = engine.CreateScene().CreateObject("w").AddComponent<KeyWatcher>();
    using Seen = KeyWatcher::Seen;
    input.PressKey(Key::R);
    // Each Tick adds one entry to the watcher's list, so seven ticks give the seven rows expected
    // below.
    engine.Tick(DT);
    engine.Tick(DT);
    input.PressKey(Key::R);  // a platform repeat is no new press
    engine.Tick(DT);
    input.ReleaseKey(Key::R);
    engine.Tick(DT);
    engine.Tick(DT);
    // A tap shorter than a frame still shows its down and its up, once.
    input.PressKey(Key::R);
    input.ReleaseKey(Key::R);
    engine.Tick(DT);
    engine.Tick(DT);
    // Row 3 has no second down in spite of the repeated press, row 4 is the release, and row 6 is
    // the tap, where down and up are both set although the key is no longer held.
    const std::vector<Seen> expected = {
        {true, true, false},   {false, true, false}, {false, true, false},  {false, false, true},
        {false, false, false}, {true, false, true},  {false, false, false},
    };
    EXPECT_EQ(watcher.seen, expected);
    EXPECT_FALSE(input.GetKey(Key::Space)) << "other keys are untouched";
}

TEST_F(InputTest, AnyKeyAndUnknownButtonsAndKeys) {
    EXPECT_FALSE(input.AnyKey());
    input.PressKey(Key::Alpha2);
    // Edges can be read as soon as the event arrives, before a tick; the tick then clears the down
    // edge and leaves the key held.
    EXPECT_TRUE(input.AnyKeyDown());
    engine.Tick(DT);
    EXPECT_TRUE(input.AnyKey());
    EXPECT_FALSE(input.AnyKeyDown());
    // Out-of-range input is ignored rather than trusted.
    input.PressPointer(7);
    input.PressKey(static_cast<Key>(999));
    EXPECT_FALSE(input.GetMouseButton(7));
    EXPECT_FALSE(input.GetMouseButton(-1));
    EXPECT_FALSE(input.GetKey(static_cast<Key>(999)));
}

TEST_F(InputTest, PointerButtonsFollowTheSameFrameRules) {
    input.SetPointerPosition({100, 200});
    input.PressPointer(0);
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_FALSE(input.GetMouseButton(1));
    engine.Tick(DT);
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0));
    input.ReleasePointer(0);
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    engine.Tick(DT);
    EXPECT_FALSE(input.GetMouseButtonUp(0));
    EXPECT_EQ(input.MousePosition(), (Vector3{100, 200, 0}));
}

TEST_F(InputTest, TouchPhasesAndDeltasOverFrames) {
    // 3 is the finger's id, while GetTouch takes a position in the list, so this touch is read at
    // index 0.
    input.BeginTouch(3, {10, 10});
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.PointerPosition(), (Vector2{10, 10})) << "the pointer follows a single finger";
    engine.Tick(DT);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);

    input.MoveTouch(3, {14, 10});
    input.MoveTouch(3, {15, 12});
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    // (10,10) to (14,10) to (15,12) gives (4,0) + (1,2) = (5,2).
    EXPECT_EQ(input.GetTouch(0).deltaPosition, (Vector2{5, 2})) << "moves before a frame add up";
    engine.Tick(DT);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vector2::Zero());

    input.BeginTouch(4, {500, 500});
    EXPECT_EQ(input.PointerPosition(), (Vector2{15, 12})) << "two fingers: the pointer stays";
    input.EndTouch(3);
    input.CancelTouch(4);
    // Lifted fingers stay in the list with their final phase until the next tick, so a frame can
    // still see them end.
    EXPECT_EQ(input.FindTouch(3)->phase, TouchPhase::Ended);
    EXPECT_EQ(input.FindTouch(4)->phase, TouchPhase::Canceled);
    engine.Tick(DT);
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled) << "out of range reads as nothing";
}

TEST_F(InputTest, SetTouchesReplacesTheFramesTouches) {
    input.SetTouches({Touch{1, {5, 6}, {1, 1}, TouchPhase::Moved}});
    EXPECT_EQ(input.GetTouch(0).fingerId, 1);
    EXPECT_EQ(input.PointerPosition(), (Vector2{5, 6}));
    // An empty list removes the earlier touch, so the call replaces and does not append.
    input.SetTouches({});
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST(ScreenTest, DefaultsToPortraitPhoneAndRefusesEmptySizes) {
    Screen screen;
    EXPECT_EQ(screen.Width(), 1080);
    EXPECT_EQ(screen.Height(), 1920);
    // Both sides are raised to at least 1, which keeps a division by width or height from meeting
    // zero.
    screen.SetSize(0, -5);
    EXPECT_EQ(screen.Width(), 1);
    EXPECT_EQ(screen.Height(), 1);
}

}  // namespace
}  // namespace lf
