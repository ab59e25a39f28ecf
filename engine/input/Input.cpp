/*
 * Keeps the state of keys, mouse buttons and touches for the current frame. Press and release
 * calls set bits in one byte per key or button: held, went down, went up. Touches live in a list
 * keyed by finger id, and a lone touch also moves the pointer. OnFrameEnd drops what was true for
 * one frame only, so it has to run after the frame's readers.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace lf {

// A key outside the table reads as neither held nor changed.
std::uint8_t Input::State(Key key) const {
    const auto i = static_cast<std::size_t>(key);
    return i < KEY_COUNT ? _keys[i] : 0;
}

std::uint8_t Input::ButtonState(int button) const {
    return button >= 0 && button < MOUSE_BUTTONS ? _buttons[static_cast<std::size_t>(button)] : 0;
}

bool Input::AnyKey() const {
    return std::any_of(_keys.begin(), _keys.end(), [](std::uint8_t s) { return s & HELD; });
}

// A key pressed and released within one frame still counts, because Release leaves its went-down
// bit set.
bool Input::AnyKeyDown() const {
    return std::any_of(_keys.begin(), _keys.end(), [](std::uint8_t s) { return s & WENT_DOWN; });
}

void Input::Press(std::uint8_t& state) {
    // Auto-repeat from the platform is not a new press.
    if (!(state & HELD)) state |= HELD | WENT_DOWN;
}

void Input::Release(std::uint8_t& state) {
    // Without a press before it, a release is ignored. A quick tap ends up with both the went-down
    // and went-up bits.
    if (state & HELD) state = static_cast<std::uint8_t>((state & ~HELD) | WENT_UP);
}

void Input::PressKey(Key key) {
    const auto i = static_cast<std::size_t>(key);
    if (i < KEY_COUNT) Press(_keys[i]);
}

void Input::ReleaseKey(Key key) {
    const auto i = static_cast<std::size_t>(key);
    if (i < KEY_COUNT) Release(_keys[i]);
}

void Input::PressPointer(int button) {
    if (button >= 0 && button < MOUSE_BUTTONS) Press(_buttons[static_cast<std::size_t>(button)]);
}

void Input::ReleasePointer(int button) {
    if (button >= 0 && button < MOUSE_BUTTONS) Release(_buttons[static_cast<std::size_t>(button)]);
}

Touch Input::GetTouch(int i) const {
    // A bad index yields a cancelled touch with finger id 0, so check the phase before using the
    // id.
    if (i < 0 || i >= TouchCount()) return Touch{0, {}, {}, TouchPhase::Canceled};
    return _touches[static_cast<std::size_t>(i)];
}

// The pointer leads into the touch list and may dangle once touches are added or removed.
const Touch* Input::FindTouch(int fingerId) const {
    for (const Touch& t : _touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

Touch* Input::Find(int fingerId) {
    for (Touch& t : _touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

void Input::FollowSingleTouch() {
    // With two or more touches the pointer stays where it was.
    if (_touches.size() == 1) _pointer = _touches.front().position;
}

void Input::SetTouches(std::vector<Touch> touches) {
    _touches = std::move(touches);
    FollowSingleTouch();
}

void Input::BeginTouch(int fingerId, Vector2 position) {
    // A finger id already listed is restarted in place, so this adds no second entry for it.
    if (Touch* t = Find(fingerId))
        *t = Touch{fingerId, position, {}, TouchPhase::Began};
    else
        _touches.push_back(Touch{fingerId, position, {}, TouchPhase::Began});
    FollowSingleTouch();
}

void Input::MoveTouch(int fingerId, Vector2 position) {
    Touch* t = Find(fingerId);
    if (!t) {
        // A move from an unlisted finger starts a touch, which gets no delta.
        BeginTouch(fingerId, position);
        return;
    }
    if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return;
    // Several moves before one frame add up to one delta.
    if (t->phase != TouchPhase::Began) {
        // Must come before the position is overwritten. Moves from 10 to 13 and then 15 add up to
        // a delta of 5.
        t->deltaPosition += position - t->position;
        t->phase = TouchPhase::Moved;
    }
    t->position = position;
    FollowSingleTouch();
}

void Input::EndTouch(int fingerId) {
    // The touch stays listed until OnFrameEnd, so this frame's readers can see that it ended.
    if (Touch* t = Find(fingerId)) t->phase = TouchPhase::Ended;
}

void Input::CancelTouch(int fingerId) {
    if (Touch* t = Find(fingerId)) t->phase = TouchPhase::Canceled;
}

void Input::OnFrameEnd() {
    for (auto& s : _keys) s &= HELD;
    for (auto& s : _buttons) s &= HELD;
    // Ended touches go first; the loop below would otherwise mark them stationary and they would
    // never leave.
    std::erase_if(_touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : _touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
}

}  // namespace lf
