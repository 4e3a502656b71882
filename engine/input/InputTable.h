#pragma once
// The named buttons and axes game code asks for ("Fire1", "Mouse X"): what each name is bound
// to. One entry serves both questions: as a button it is down while any of its positive keys or
// mouse buttons is; as an axis it reads -1..1 from its keys, or a mouse movement scaled by its
// sensitivity.

#include <string>
#include <string_view>
#include <vector>

#include "engine/input/KeyCode.h"

namespace engine {

// Where an axis value comes from.
enum class AxisSource {
    Keys,             // +1 while a positive key is held, -1 while a negative one is, 0 for both
    MouseX,           // horizontal mouse movement this frame, pixels x sensitivity
    MouseY,           // vertical mouse movement this frame (up is positive), pixels x sensitivity
    MouseScrollWheel  // wheel notches this frame (away from the user is positive) x sensitivity
};

struct InputBinding {
    std::string name;
    std::vector<KeyCode> positiveKeys;
    std::vector<KeyCode> negativeKeys;
    // Mouse buttons (0 left, 1 right, 2 middle) that also press the entry as a button.
    std::vector<int> mouseButtons;
    AxisSource source = AxisSource::Keys;
    // Axis units per pixel (per notch for the wheel); unused by key axes.
    float sensitivity = 1.0f;
};

class InputTable {
public:
    // The game's bindings: "Mouse X", "Mouse Y", "Mouse ScrollWheel" (0.1 per pixel or notch),
    // "Horizontal", "Vertical", "Fire1", "Jump", "Run", "Switch Weapon", "Select Weapon 1".."9"
    // and "Toggle Pause" (Escape or P).
    static InputTable Default();

    // Adds the entry, or replaces the one of the same name. Raises ArgumentError for an empty
    // name, KeyCode::None or an unknown key, a mouse button outside 0..2, or a sensitivity that
    // is not finite.
    void Set(InputBinding binding);
    // Raises ArgumentError naming the entry when there is none of that name.
    const InputBinding& Get(std::string_view name) const;
    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    const std::vector<InputBinding>& GetBindings() const { return bindings_; }

private:
    const InputBinding* Find(std::string_view name) const;

    std::vector<InputBinding> bindings_;
};

}  // namespace engine
