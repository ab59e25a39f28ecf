#pragma once

#include <cstddef>

namespace lf {

// Keyboard keys the game and its developer tools read. The app maps its
// platform key codes onto these; letters, digits and F keys are contiguous
// and in order, so a mapping may count from A, Alpha0 and F1.
// clang-format off
enum class Key {
    A, B, C, D, E, F, G, H, I, J, K, L, M,
    N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Escape, Return, Backspace, Tab,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};
// clang-format on

inline constexpr std::size_t KEY_COUNT = static_cast<std::size_t>(Key::F12) + 1;

}  // namespace lf
