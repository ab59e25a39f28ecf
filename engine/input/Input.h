#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/input/Key.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace lf {

// Keys, the pointer and touches as behaviours see them during one frame.
// The app (or a test) writes the state before a frame with PressKey,
// SetPointerPosition, BeginTouch and the like; behaviours read it during the
// frame; the frame's end clears the went-down and went-up flags.
//
// Positions are screen pixels with the origin at the bottom-left corner and
// y pointing up (the app flips its window coordinates).
class Input final : public EngineService {
public:
    static constexpr ServiceStage STAGE = ServiceStage::InputReset;
    static constexpr int MOUSE_BUTTONS = 3;

    // Keys.
    bool GetKey(Key key) const { return State(key) & HELD; }
    bool GetKeyDown(Key key) const { return State(key) & WENT_DOWN; }
    bool GetKeyUp(Key key) const { return State(key) & WENT_UP; }
    bool AnyKey() const;
    bool AnyKeyDown() const;

    // The pointer (mouse). Button 0 is the primary button.
    Vector2 PointerPosition() const { return _pointer; }
    // The pointer position with z = 0, the shape behaviours keep it in.
    Vector3 MousePosition() const { return {_pointer.x, _pointer.y, 0}; }
    bool GetMouseButton(int button) const { return ButtonState(button) & HELD; }
    bool GetMouseButtonDown(int button) const { return ButtonState(button) & WENT_DOWN; }
    bool GetMouseButtonUp(int button) const { return ButtonState(button) & WENT_UP; }

    // Touches of this frame, in the order the fingers went down.
    int TouchCount() const { return static_cast<int>(_touches.size()); }
    // A default touch (phase Canceled) when i is out of range.
    Touch GetTouch(int i) const;
    const std::vector<Touch>& Touches() const { return _touches; }
    // The touch of a finger, or null.
    const Touch* FindTouch(int fingerId) const;

    // Writers, called between frames. A press and a release before the same
    // frame both show: down and up in that frame, not held.
    void PressKey(Key key);
    void ReleaseKey(Key key);
    void SetPointerPosition(Vector2 position) { _pointer = position; }
    void PressPointer(int button = 0);
    void ReleasePointer(int button = 0);
    // Replaces this frame's touches as given. While exactly one finger is
    // down, the pointer position follows it.
    void SetTouches(std::vector<Touch> touches);
    // Finger-by-finger writers that work out phases and deltas.
    void BeginTouch(int fingerId, Vector2 position);
    void MoveTouch(int fingerId, Vector2 position);
    void EndTouch(int fingerId);
    void CancelTouch(int fingerId);

    // Went-down and went-up flags end with the frame; ended touches go and
    // the rest stand still until they are moved again.
    void OnFrameEnd() override;

private:
    static constexpr std::uint8_t HELD = 1;
    static constexpr std::uint8_t WENT_DOWN = 2;
    static constexpr std::uint8_t WENT_UP = 4;

    std::uint8_t State(Key key) const;
    std::uint8_t ButtonState(int button) const;
    static void Press(std::uint8_t& state);
    static void Release(std::uint8_t& state);
    Touch* Find(int fingerId);
    void FollowSingleTouch();

    std::array<std::uint8_t, KEY_COUNT> _keys{};
    std::array<std::uint8_t, MOUSE_BUTTONS> _buttons{};
    Vector2 _pointer;
    std::vector<Touch> _touches;
};

}  // namespace lf
