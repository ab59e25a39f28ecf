/*
 * Turns taps and drags into pointer state on the engine's Input and ticks the engine so that the
 * game reacts. The tap methods run their own frames, while PressFree, MoveBy and Release only
 * change the pointer and leave the next Frame to the caller. _down tracks a press made by
 * PressFree; Tap presses and lifts within one call and does not set it.
 */
#include "tools/autoplay/Finger.h"

#include <ctime>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace lf {

Finger::Finger(Engine& engine) : _engine(engine) {}

// The clock belongs to the calling thread, so only differences taken on one thread mean anything.
double Finger::ThreadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

void Finger::Frame() {
    if (_observer) {
        const double t0 = ThreadSeconds();
        _engine.Tick(FRAME);
        _observer(ThreadSeconds() - t0);
    } else {
        _engine.Tick(FRAME);
    }
    // The scale is read after the tick, so a change made during the frame already counts for it.
    // At scale 0.5 a frame adds 1/120 s; at 0 the clock stands still.
    _gameSeconds += _engine.GetTime().TimeScale() * FRAME;
}

bool Finger::CanTap(const GameObject& widget) const {
    if (!widget.ActiveInHierarchy()) return false;
    const Button* button = widget.GetComponent<Button>();
    if (!button || !button->IsClickable()) return false;
    // The button found at the centre must be this very one, so a widget covered there by another
    // button cannot be tapped.
    return _engine.Get<EventSystem>().ButtonAt(RectTransform::ScreenRectOf(widget).Center()) ==
           button;
}

bool Finger::Tap(const GameObject& widget) {
    if (!CanTap(widget)) return false;
    if (_down) {
        Release();
        Frame();
        // The lift may have changed what is on screen.
        if (!CanTap(widget)) return false;
    }
    Input& input = _engine.Get<Input>();
    input.SetPointerPosition(RectTransform::ScreenRectOf(widget).Center());
    // Press and lift each get a frame of their own, so the game sees the pointer down before it
    // sees it up.
    input.PressPointer();
    Frame();
    input.ReleasePointer();
    Frame();
    // What the tap set off (a tutorial's hand, an animation) shows a frame later.
    Frame();
    return true;
}

bool Finger::TapWhenReady(const GameObject& widget, int frames) {
    // Running out of frames needs no case of its own, as Tap checks again and returns false.
    for (int i = 0; i < frames && !CanTap(widget); ++i) Frame();
    return Tap(widget);
}

void Finger::TapFree() {
    if (_down) {
        Release();
        Frame();
    }
    if (!PressFree()) return;
    Frame();
    Release();
    Frame();
}

bool Finger::PressFree() {
    const std::optional<Vector2> spot = FreeSpot();
    if (!spot) return false;
    Input& input = _engine.Get<Input>();
    input.SetPointerPosition(*spot);
    input.PressPointer();
    _down = true;
    return true;
}

void Finger::MoveBy(Vector2 delta) {
    Input& input = _engine.Get<Input>();
    input.SetPointerPosition(input.PointerPosition() + delta);
}

void Finger::Release() {
    if (!_down) return;
    _engine.Get<Input>().ReleasePointer();
    _down = false;
}

Vector2 Finger::Position() const { return _engine.Get<Input>().PointerPosition(); }

Vector2 Finger::ScreenSize() const {
    const Screen& screen = _engine.Get<Screen>();
    return {static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
}

// The middle of the screen a little above its centre, where the track is and
// the run screen has no widgets, else the nearest free point on its column.
std::optional<Vector2> Finger::FreeSpot() const {
    const Vector2 size = ScreenSize();
    const EventSystem& events = _engine.Get<EventSystem>();
    // Ordered by distance from 0.6: a screen 1000 high is tried at 600, 500, 700, 400, 800 and
    // 300.
    for (float f : {0.6f, 0.5f, 0.7f, 0.4f, 0.8f, 0.3f}) {
        const Vector2 at{size.x * 0.5f, size.y * f};
        if (events.Raycast(at) == nullptr) return at;
    }
    return std::nullopt;
}

}  // namespace lf
