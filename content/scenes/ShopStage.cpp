#include "content/scenes/ShopStage.h"

#include <cmath>

#include <glm/glm.hpp>

#include "content/scenes/SceneBuilding.h"
#include "engine/render/Camera.h"
#include "game/screens/UIScreenShop.h"

namespace content {

using engine::GameObject;

// Metres the shop's lens sits above the line from the rig's first child to the front case.
constexpr float kLensHeight = 0.8f;

ShopStage BuildShopStage() {
    GameObject* group = GameObject::Create("ShopGroup");
    group->GetTransform()->SetLocalPosition(kShopPosition);
    GameObject& pivot = AddChild(*group, "WeaponPivot");
    GameObject& cases = AddChild(pivot, "Cases");
    GameObject& rig = AddChild(*group, "CameraPivot");

    // The swing puts the rig's first child out along the front case's arm (+z of the case's
    // slot), level with the case, and turned to look back along -z at it. The lens rides above
    // it, tilted down, so that it sees into the open case rather than its edge.
    GameObject& carrier = AddChild(rig, "ShopCamera");
    carrier.GetTransform()->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    GameObject& lens = AddChild(carrier, "Lens");
    lens.SetTag(engine::Camera::kMainCameraTag);
    lens.GetTransform()->SetLocalPosition({0.0f, kLensHeight, 0.0f});
    lens.GetTransform()->SetLocalEulerAngles(
        {glm::degrees(std::atan2(kLensHeight, UIScreenShop::kCameraOffset)), 0.0f, 0.0f});
    lens.AddComponent<engine::Camera>();
    carrier.SetActive(false);

    return {group->GetTransform(), pivot.GetTransform(), cases.GetTransform(), rig.GetTransform(),
            &carrier};
}

}  // namespace content
