#pragma once

#include <functional>
#include <optional>

#include "engine/math/Vector2.h"

namespace lf {

class Engine;
class GameObject;

// The bot's one finger on the screen, and the clock of the frames it plays:
// everything the bot does reaches the game as pointer input before a frame.
class Finger {
public:
    static constexpr float FRAME = 1.0f / 60;

    explicit Finger(Engine& engine);

    // Runs one frame with the finger as it is now.
    void Frame();

    // Whether a tap on the widget's centre would click it.
    bool CanTap(const GameObject& widget) const;
    // Taps the widget's centre (lifting the finger first if it is down);
    // false, and no tap, when a tap there would not click it.
    bool Tap(const GameObject& widget);
    // Waits up to `frames` frames for the widget to become tappable (a
    // tutorial's hand moving on, a screen fading in), then taps it.
    bool TapWhenReady(const GameObject& widget, int frames);
    // A tap on a free spot of the screen, over no widget.
    void TapFree();

    bool IsDown() const { return _down; }
    // Puts the finger down at a free spot of the screen; false if there is none.
    bool PressFree();
    void MoveBy(Vector2 delta);
    void Release();
    Vector2 Position() const;
    Vector2 ScreenSize() const;

    // Scaled game time run so far.
    double GameSeconds() const { return _gameSeconds; }
    // Called after each frame with the seconds of this thread's CPU time its
    // tick took: what one core spends, however busy the machine is.
    void OnFrame(std::function<void(double)> observer) { _observer = std::move(observer); }
    static double ThreadSeconds();

private:
    std::optional<Vector2> FreeSpot() const;

    Engine& _engine;
    bool _down = false;
    double _gameSeconds = 0;
    std::function<void(double)> _observer;
};

}  // namespace lf
