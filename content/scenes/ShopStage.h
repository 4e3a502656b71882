#pragma once
// The shop's 3D stage, away from the showcase so that neither camera sees the other's stage:
// "ShopGroup" (the camera rig's home parent) holds the ring's centre "ShopGroup/WeaponPivot" with
// the cases' parent "ShopGroup/WeaponPivot/Cases", and the rig "ShopGroup/CameraPivot" whose
// first child "ShopCamera" carries the shop camera on its child "Lens", looking back at the case
// of the arm the rig is put on. The shop camera starts off; the menus switch it on with the shop.

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace content {

struct ShopStage {
    engine::Transform* group = nullptr;
    engine::Transform* pivot = nullptr;
    engine::Transform* cases = nullptr;
    engine::Transform* cameraPivot = nullptr;
    // What the menus switch on and off: the rig's first child, with the lens.
    engine::GameObject* camera = nullptr;
};

// Where the shop's stage stands, world units.
inline constexpr glm::vec3 kShopPosition{200.0f, 0.0f, 0.0f};

ShopStage BuildShopStage();

}  // namespace content
