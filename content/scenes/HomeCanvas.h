#pragma once
// The home scene's menus: the screen-space canvas "Canvas" with UIManager, whose screens are the
// panels "Home", "Settings", "GameMode" and "Shop" and whose popup is "WeaponNotValid", registered
// in that order. Each panel's fields are set and its buttons bound; see the panels' builders.

#include "content/scenes/ShopStage.h"
#include "content/scenes/ShowcaseStage.h"

namespace content {

// Settings slider ranges: volumes from silent to full; the drag sensitivity over the range the
// turntable uses (it treats less as 1 and more as 2).
inline constexpr float kMaxVolume = 1.0f;
inline constexpr float kMinSensitivity = 1.0f;
inline constexpr float kMaxSensitivity = 2.0f;

void BuildHomeCanvas(const ShowcaseStage& showcase, const ShopStage& shop);

}  // namespace content
