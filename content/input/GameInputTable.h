#pragma once
// The game's named buttons and axes: the engine's defaults, with the weapon kit's switch and
// selection buttons bound to no key. The names stay (the weapon component reads them every frame)
// but nothing presses them: the duck game never switches guns, so no key can hand the player a
// gun they do not own.

#include "engine/input/InputTable.h"

namespace content {

// The weapon component's button names, as the player rig lists them.
inline constexpr const char* kSwitchWeaponButton = "Switch Weapon";
inline constexpr int kSelectWeaponButtons = 9;  // "Select Weapon 1" .. "Select Weapon 9"

engine::InputTable GameInputTable();

}  // namespace content
