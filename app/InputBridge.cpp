/*
 * Translates SDL events into calls on the engine's Input, flipping y because SDL counts from the
 * top and the engine from the bottom. SetViewport supplies the scales and sizes that the
 * conversions use, so it has to follow changes of the window. Handle takes one event at a time;
 * the state it carries from one to the next is _mouseDown, which says whether the mouse's touch is
 * open.
 */
#include "app/InputBridge.h"

#include <SDL.h>

#include "engine/input/Input.h"

namespace lf {

// Height comes before width here; both are ints, so a swap would compile unnoticed.
void InputBridge::SetViewport(float pointsToPixelsX, float pointsToPixelsY, int pixelHeight,
                              int pixelWidth) {
    _scaleX = pointsToPixelsX;
    _scaleY = pointsToPixelsY;
    _pixelHeight = pixelHeight;
    _pixelWidth = pixelWidth;
}

// With scales of 2 and a height of 1920, window point (100, 50) becomes (200, 1820), since 1920 -
// 50 * 2 = 1820.
Vector2 InputBridge::ToScreen(float windowX, float windowY) const {
    return {windowX * _scaleX, static_cast<float>(_pixelHeight) - windowY * _scaleY};
}

// Divides by the scales, so neither may be zero. With scales of 2 and a height of 1920, (200,
// 1820) goes back to (100, 50).
Vector2 InputBridge::ToWindow(Vector2 screen) const {
    return {screen.x / _scaleX, (static_cast<float>(_pixelHeight) - screen.y) / _scaleY};
}

// The remainder is taken unsigned, so a negative SDL id can't give a negative result. Ids run from
// 1 to 1000003: SDL's 1000005 leaves 2 and becomes 3.
int InputBridge::FingerId(long long sdlFinger) {
    // Small, stable and never the mouse's 0.
    return 1 + static_cast<int>(static_cast<unsigned long long>(sdlFinger) % 1000003ULL);
}

void InputBridge::Handle(const SDL_Event& e, Input& input) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touch screens also send mouse copies of each finger; the finger events count.
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            const int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                               : e.button.button == SDL_BUTTON_RIGHT  ? 1
                               : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                      : -1;
            // Other buttons stop here, before they can move the pointer.
            if (button < 0) return;
            const Vector2 p =
                ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            // The position goes in before the press or release, so Input already has the place
            // when the button changes.
            input.SetPointerPosition(p);
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                input.PressPointer(button);
                if (button == 0) {
                    _mouseDown = true;
                    input.BeginTouch(MOUSE_FINGER, p);
                }
            } else {
                input.ReleasePointer(button);
                // After a lost focus _mouseDown is already false, so a late button-up doesn't end
                // the touch a second time.
                if (button == 0 && _mouseDown) {
                    _mouseDown = false;
                    // The move brings the touch to the point of release before it ends, even if no
                    // motion event came first.
                    input.MoveTouch(MOUSE_FINGER, p);
                    input.EndTouch(MOUSE_FINGER);
                }
            }
            return;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            const Vector2 p =
                ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            input.SetPointerPosition(p);
            // Without the primary button held, motion moves the pointer alone; there is no touch
            // to move.
            if (_mouseDown) input.MoveTouch(MOUSE_FINGER, p);
            return;
        }
        // Fingers use the pixel sizes directly, not the point scales. With a height of 960, a y of
        // 0.25 from the top becomes 0.75 * 960 = 720 from the bottom.
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions come normalised to the window.
            const Vector2 p{e.tfinger.x * static_cast<float>(_pixelWidth),
                            (1.0f - e.tfinger.y) * static_cast<float>(_pixelHeight)};
            const int id = FingerId(static_cast<long long>(e.tfinger.fingerId));
            if (e.type == SDL_FINGERDOWN) {
                input.BeginTouch(id, p);
            } else if (e.type == SDL_FINGERMOTION) {
                input.MoveTouch(id, p);
            } else {
                input.MoveTouch(id, p);
                input.EndTouch(id);
            }
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // SDL repeats key-down while a key is held; dropping the repeats leaves one press for
            // each release.
            if (e.key.repeat) return;
            const auto key = MapScancode(e.key.keysym.scancode);
            if (!key) return;
            if (e.type == SDL_KEYDOWN)
                input.PressKey(*key);
            else
                input.ReleaseKey(*key);
            return;
        }
        case SDL_WINDOWEVENT:
            // A drag that leaves the window and lets go outside would stick otherwise.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && _mouseDown) {
                // Clearing the flag also stops later motion from moving a touch that has been
                // cancelled.
                _mouseDown = false;
                input.ReleasePointer(0);
                input.CancelTouch(MOUSE_FINGER);
            }
            return;
        default:
            return;
    }
}

std::optional<Key> InputBridge::MapScancode(int scancode) {
    // Adds the offset from A, so Key must keep its letters in an unbroken run as SDL does: C is 2
    // past A in both. The digit and F-key ranges below rely on the same.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (scancode - SDL_SCANCODE_A));
    // SDL runs 1..9 then 0; ours runs 0..9.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Alpha1) + (scancode - SDL_SCANCODE_1));
    if (scancode == SDL_SCANCODE_0) return Key::Alpha0;
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (scancode - SDL_SCANCODE_F1));
    switch (scancode) {
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_RETURN:
            return Key::Return;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_UP:
            return Key::UpArrow;
        case SDL_SCANCODE_DOWN:
            return Key::DownArrow;
        case SDL_SCANCODE_LEFT:
            return Key::LeftArrow;
        case SDL_SCANCODE_RIGHT:
            return Key::RightArrow;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return Key::RightShift;
        case SDL_SCANCODE_LCTRL:
            return Key::LeftControl;
        case SDL_SCANCODE_RCTRL:
            return Key::RightControl;
        case SDL_SCANCODE_LALT:
            return Key::LeftAlt;
        case SDL_SCANCODE_RALT:
            return Key::RightAlt;
        default:
            return std::nullopt;
    }
}

}  // namespace lf
