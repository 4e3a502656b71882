#pragma once
// The home screen's panel "Canvas/Home" over the gun showcase: the coins, the shown gun's name
// and ammo counter at the top, paging buttons either side of the gun, the view, reset, equip and
// play buttons below it, and the info drawer along the bottom edge. Every field of UIScreenHome is
// set and every button bound to its operation; the turntable's reset-view button is the panel's.

#include "content/scenes/ShopStage.h"
#include "content/scenes/ShowcaseStage.h"
#include "engine/core/GameObject.h"
#include "game/screens/UIScreenHome.h"

namespace content {

UIScreenHome& BuildHomePanel(engine::GameObject& canvas, const ShowcaseStage& showcase,
                             const ShopStage& shop);

}  // namespace content
