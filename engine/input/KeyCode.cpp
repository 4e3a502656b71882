/*
 * Converts between key codes and their names through one array whose index is the enum value. A
 * key added to or moved in KeyCode needs the same change in kNames, or the names after it shift to
 * the wrong keys.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <string>

namespace engine {

namespace {

// Names in enum order.
constexpr std::array<std::string_view, kKeyCodeCount> kNames = {
    "None",       "A",           "B",
    "C",          "D",           "E",
    "F",          "G",           "H",
    "I",          "J",           "K",
    "L",          "M",           "N",
    "O",          "P",           "Q",
    "R",          "S",           "T",
    "U",          "V",           "W",
    "X",          "Y",           "Z",
    "Alpha0",     "Alpha1",      "Alpha2",
    "Alpha3",     "Alpha4",      "Alpha5",
    "Alpha6",     "Alpha7",      "Alpha8",
    "Alpha9",     "Escape",      "Space",
    "Return",     "Tab",         "Backspace",
    "Delete",     "UpArrow",     "DownArrow",
    "LeftArrow",  "RightArrow",  "LeftShift",
    "RightShift", "LeftControl", "RightControl",
    "LeftAlt",    "RightAlt",    "F1",
    "F2",         "F3",          "F4",
    "F5",         "F6",          "F7",
    "F8",         "F9",          "F10",
    "F11",        "F12",
};

}  // namespace

std::string_view KeyCodeName(KeyCode key) {
    const auto index = static_cast<std::size_t>(key);
    // A negative code casts to a huge index and so also falls back to "None".
    return index < kNames.size() ? kNames[index] : std::string_view("None");
}

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    // A lone digit names the digit row.
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') {
        // Works because the digit keys are consecutive: '7' - '0' is 7, which gives Alpha7.
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (name[0] - '0'));
    }
    // Starts at 1 to leave out "None", so that name yields nullopt like an unknown one.
    for (std::size_t i = 1; i < kNames.size(); ++i) {
        if (kNames[i] == name) {
            return static_cast<KeyCode>(i);
        }
    }
    return std::nullopt;
}

}  // namespace engine
