/*
 * Feeds hand-built SDL events to the bridge and reads the outcome from the engine's input state,
 * so no window or event loop is needed. Each fixture test starts with a fresh bridge and input.
 * Positions are scaled to framebuffer pixels and flipped, as SDL measures y from the top and the
 * engine from the bottom. OnFrameEnd is called where one-frame states, such as a press or an ended
 * touch, must be gone before the next check.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "app/InputBridge.h"
#include "engine/input/Input.h"

namespace lf {
namespace {

// SDL keeps motion and button data in different members of one union, so the type decides which is
// filled; button is ignored for motion.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = button;
        e.button.which = which;
    }
    return e;
}

SDL_Event KeyEvent(Uint32 type, SDL_Scancode code, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat;
    return e;
}

class AppInputBridge : public ::testing::Test {
protected:
    // The height goes before the width: 960 * 2 = 1920, then 540 * 2 = 1080.
    AppInputBridge() { bridge.SetViewport(2, 2, 1920, 1080); }  // a 540 x 960 window at 2x
    InputBridge bridge;
    Input input;
};

TEST_F(AppInputBridge, TheMouseIsAFingerInFlippedFramebufferPixels) {
    bridge.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200), input);
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    // x is 100 * 2 = 200; y is 200 * 2 = 400 below the top, so 1520 above the bottom.
    EXPECT_EQ(input.PointerPosition(), (Vector2{200, 1920 - 400}));
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    input.OnFrameEnd();

    bridge.Handle(Mouse(SDL_MOUSEMOTION, 110, 200), input);
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, (Vector2{20, 0}));
    input.OnFrameEnd();

    bridge.Handle(Mouse(SDL_MOUSEBUTTONUP, 110, 200), input);
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    // The lifted finger stays listed for the frame of its release, so that readers can see the
    // Ended phase; OnFrameEnd then drops it.
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    input.OnFrameEnd();
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(AppInputBridge, MovingWithoutAButtonOnlyMovesThePointer) {
    bridge.Handle(Mouse(SDL_MOUSEMOTION, 10, 10), input);
    EXPECT_EQ(input.PointerPosition(), (Vector2{20, 1900}));
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(AppInputBridge, OtherButtonsAreNotFingers) {
    bridge.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT), input);
    // The engine counts the right button as 1, while SDL's own number for it is 3.
    EXPECT_TRUE(input.GetMouseButtonDown(1));
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(AppInputBridge, MouseCopiesOfTouchesAreIgnored) {
    // SDL can report a touch again as a mouse event marked with this id; taking both would count
    // one finger twice.
    bridge.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), input);
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    EXPECT_EQ(input.TouchCount(), 0);

    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 77;
    // SDL gives finger positions as fractions of the window, not points: 0.5 * 1080 = 540, and (1
    // - 0.25) * 1920 = 1440.
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    bridge.Handle(finger, input);
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_NE(input.GetTouch(0).fingerId, 0) << "finger ids never clash with the mouse's";
    EXPECT_EQ(input.GetTouch(0).position, (Vector2{540, 1440}));
}

TEST_F(AppInputBridge, LosingFocusMidDragLetsGo) {
    bridge.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10), input);
    input.OnFrameEnd();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // The button release may go to another window once focus is lost, so the bridge has to end the
    // press itself. The touch ends as Canceled, which keeps it apart from a real lift.
    bridge.Handle(focus, input);
    EXPECT_FALSE(input.GetMouseButton(0));
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
}

TEST_F(AppInputBridge, KeysMapAndRepeatsAreNotNewPresses) {
    bridge.Handle(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_R), input);
    EXPECT_TRUE(input.GetKeyDown(Key::R));
    input.OnFrameEnd();
    // The 1 marks an auto-repeat: the key still counts as held, but not as pressed anew.
    bridge.Handle(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_R, 1), input);
    EXPECT_FALSE(input.GetKeyDown(Key::R));
    EXPECT_TRUE(input.GetKey(Key::R));
    bridge.Handle(KeyEvent(SDL_KEYUP, SDL_SCANCODE_R), input);
    EXPECT_TRUE(input.GetKeyUp(Key::R));
}

TEST(AppInputBridgeKeys, DeveloperKeysAndDigitsMap) {
    const std::pair<SDL_Scancode, Key> cases[] = {
        {SDL_SCANCODE_R, Key::R},         {SDL_SCANCODE_E, Key::E},
        {SDL_SCANCODE_SPACE, Key::Space}, {SDL_SCANCODE_1, Key::Alpha1},
        {SDL_SCANCODE_3, Key::Alpha3},    {SDL_SCANCODE_0, Key::Alpha0},
        {SDL_SCANCODE_F12, Key::F12},     {SDL_SCANCODE_LEFT, Key::LeftArrow},
    };
    for (const auto& [code, key] : cases) EXPECT_EQ(InputBridge::MapScancode(code), key) << code;
    // A key without an engine counterpart gives an empty result, not some default key.
    EXPECT_FALSE(InputBridge::MapScancode(SDL_SCANCODE_KP_ENTER));
}

}  // namespace
}  // namespace lf
