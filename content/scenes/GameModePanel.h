#pragma once
// The mode-select panel "Canvas/GameMode": a column of mode buttons, the equipped gun's picture
// with the button that opens the gun list, and the list itself ("WeaponList", a canvas group over
// the panel) holding its close button and the recycled scroll view "Scroll" of UI_WeaponCell rows.

#include "engine/core/GameObject.h"
#include "game/screens/UIScreenGameMode.h"

namespace content {

// Canvas units of one row of the gun list and of the gap between two rows.
inline constexpr float kWeaponRowHeight = 200.0f;
inline constexpr float kWeaponRowGap = 16.0f;

UIScreenGameMode& BuildGameModePanel(engine::GameObject& canvas);

}  // namespace content
