/*
 * Stores named bindings in a plain vector and looks them up by name. Set is the only way in, for
 * the defaults as well, and it checks every key and mouse button, so readers may use the codes as
 * indexes without checking. Names are unique because Set replaces an entry that has the same name.
 */
#include "engine/input/InputTable.h"

#include <cmath>
#include <string>

#include "engine/core/Errors.h"

namespace engine {

namespace {

// The binding is passed along only for its name in the message. A negative code becomes a huge
// index through the cast and fails the upper bound.
void CheckKeys(const InputBinding& binding, const std::vector<KeyCode>& keys) {
    for (KeyCode key : keys) {
        const auto index = static_cast<std::size_t>(key);
        if (key == KeyCode::None || index >= kKeyCodeCount) {
            throw ArgumentError("input entry '" + binding.name + "' binds an invalid key code " +
                                std::to_string(static_cast<int>(key)));
        }
    }
}

InputBinding Keys(std::string name, std::vector<KeyCode> positive,
                  std::vector<KeyCode> negative = {}, std::vector<int> mouseButtons = {}) {
    InputBinding b;
    b.name = std::move(name);
    b.positiveKeys = std::move(positive);
    b.negativeKeys = std::move(negative);
    b.mouseButtons = std::move(mouseButtons);
    return b;
}

// No keys are bound, so such an entry never reads as pressed when asked for as a button.
InputBinding Mouse(std::string name, AxisSource source) {
    InputBinding b;
    b.name = std::move(name);
    b.source = source;
    b.sensitivity = 0.1f;
    return b;
}

}  // namespace

InputTable InputTable::Default() {
    InputTable table;
    table.Set(Mouse("Mouse X", AxisSource::MouseX));
    table.Set(Mouse("Mouse Y", AxisSource::MouseY));
    table.Set(Mouse("Mouse ScrollWheel", AxisSource::MouseScrollWheel));
    table.Set(
        Keys("Horizontal", {KeyCode::D, KeyCode::RightArrow}, {KeyCode::A, KeyCode::LeftArrow}));
    table.Set(Keys("Vertical", {KeyCode::W, KeyCode::UpArrow}, {KeyCode::S, KeyCode::DownArrow}));
    // The empty braces stand for the negative keys, so that the 0 lands in the mouse buttons.
    table.Set(Keys("Fire1", {KeyCode::LeftControl}, {}, {0}));
    table.Set(Keys("Jump", {KeyCode::Space}));
    table.Set(Keys("Run", {KeyCode::LeftShift}));
    table.Set(Keys("Switch Weapon", {KeyCode::Q}));
    for (int i = 1; i <= 9; ++i) {
        // Relies on the digit keys being consecutive in KeyCode: i = 3 gives Alpha3. Alpha0 stays
        // unbound.
        const auto digit = static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + i);
        table.Set(Keys("Select Weapon " + std::to_string(i), {digit}));
    }
    table.Set(Keys("Toggle Pause", {KeyCode::Escape, KeyCode::P}));
    return table;
}

// All checks come before the first change to bindings_, so a rejected entry leaves the table as it
// was.
void InputTable::Set(InputBinding binding) {
    if (binding.name.empty()) {
        throw ArgumentError("an input entry needs a name");
    }
    CheckKeys(binding, binding.positiveKeys);
    CheckKeys(binding, binding.negativeKeys);
    for (int button : binding.mouseButtons) {
        if (button < 0 || button >= kMouseButtonCount) {
            throw ArgumentError("input entry '" + binding.name + "' binds mouse button " +
                                std::to_string(button) + "; buttons are 0..2");
        }
    }
    if (!std::isfinite(binding.sensitivity)) {
        throw ArgumentError("input entry '" + binding.name +
                            "' has a sensitivity that is not finite");
    }
    for (auto& existing : bindings_) {
        if (existing.name == binding.name) {
            // Replaced in place, which keeps the entry's position in GetBindings().
            existing = std::move(binding);
            return;
        }
    }
    // Growing the vector may move the entries, so references obtained from Get must not be kept
    // across a Set.
    bindings_.push_back(std::move(binding));
}

const InputBinding& InputTable::Get(std::string_view name) const {
    if (const InputBinding* found = Find(name)) {
        return *found;
    }
    throw ArgumentError("Input button or axis '" + std::string(name) + "' is not set up");
}

// An exact, case-sensitive match by linear search; null means there is no such entry, which Get
// turns into an error.
const InputBinding* InputTable::Find(std::string_view name) const {
    for (const auto& b : bindings_) {
        if (b.name == name) {
            return &b;
        }
    }
    return nullptr;
}

}  // namespace engine
