#pragma once
// Keyboard keys as the window reports them, independent of layout names.

#include <cstddef>

namespace engine {

// clang-format off
enum class KeyCode {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    // The digit row (not the keypad).
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    // The phone's back button arrives as Escape.
    Escape, Space, Return, Tab, Backspace, Delete,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};
// clang-format on

// Number of KeyCode values, for tables indexed by key.
inline constexpr std::size_t kKeyCodeCount = static_cast<std::size_t>(KeyCode::F12) + 1;

// Mouse buttons are numbered 0 (left), 1 (right) and 2 (middle).
inline constexpr int kMouseButtonCount = 3;

}  // namespace engine
