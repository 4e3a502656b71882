#pragma once
// Keyboard keys as the window reports them, independent of layout names.

#include <cstddef>
#include <optional>
#include <string_view>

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

// The key's enum name ("Escape", "A", "Alpha1"); "None" for values outside the enum.
std::string_view KeyCodeName(KeyCode key);
// The key for an enum name, or a lone digit for the digit row ("1" = Alpha1); nullopt for unknown
// names and for "None".
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

// Mouse buttons are numbered 0 (left), 1 (right) and 2 (middle).
inline constexpr int kMouseButtonCount = 3;

}  // namespace engine
