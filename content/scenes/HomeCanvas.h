#pragma once
// The home scene's menus: the screen-space canvas "Canvas" with UIManager, whose screens are the
// panels "Home", "Settings", "GameMode" and "Shop" and whose popup is "WeaponNotValid", registered
// in that order. Each panel's fields are set and its buttons bound; see the panels' builders.

#include "content/scenes/ShopStage.h"
#include "content/scenes/ShowcaseStage.h"

namespace content {

// The volume sliders run from silent to full; the sensitivity slider over the range the turntable
// uses (MouseDragRotate treats less as its minimum and more as its maximum).
inline constexpr float kMaxVolume = 1.0f;

void BuildHomeCanvas(const ShowcaseStage& showcase, const ShopStage& shop);

}  // namespace content
