#pragma once
// The shop's panel "Canvas/Shop" over its 3D stage. The panel's own transparent picture takes the
// swipes, so a press, move and release anywhere off its widgets turns the ring. Across the top: the
// back button, the coins, the five category toggles "Categories/<type>" of one toggle group, and
// the back-to-all button; below the ring: the gun's name and price, the buy, equip and equipped
// states in one place, and the info button that slides the stats panel "InfoPanel" in from the
// right edge.

#include "content/scenes/ShopStage.h"
#include "content/scenes/ShowcaseStage.h"
#include "engine/core/GameObject.h"
#include "game/screens/UIScreenShop.h"

namespace content {

UIScreenShop& BuildShopPanel(engine::GameObject& canvas, const ShowcaseStage& showcase,
                             const ShopStage& shop);

}  // namespace content
