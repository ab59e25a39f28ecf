#pragma once

#include <optional>

#include "engine/input/Key.h"
#include "engine/math/Vector2.h"

union SDL_Event;

namespace lf {

class Input;

// Turns SDL mouse, touch and keyboard events into the engine's Input before each
// frame. The mouse plays the part of a finger: its primary button is both pointer
// button 0 and a touch with finger id 0, so steering by drag works at a desk.
class InputBridge {
public:
    // Window points to framebuffer pixels (high DPI), and the framebuffer height for
    // flipping y: the engine counts from the bottom-left corner.
    void SetViewport(float pointsToPixelsX, float pointsToPixelsY, int pixelHeight, int pixelWidth);
    // Feeds one SDL event into input.
    void Handle(const SDL_Event& event, Input& input);

    // Screen pixels (engine convention) of a window point.
    Vector2 ToScreen(float windowX, float windowY) const;
    static std::optional<Key> MapScancode(int scancode);

    // The inverse of ToScreen, for scripted clicks that name a screen point.
    Vector2 ToWindow(Vector2 screen) const;

private:
    static constexpr int MOUSE_FINGER = 0;
    // SDL finger ids are large; ours start above the mouse's.
    static int FingerId(long long sdlFinger);

    float _scaleX = 1, _scaleY = 1;
    int _pixelHeight = 960;
    int _pixelWidth = 540;
    bool _mouseDown = false;
};

}  // namespace lf
