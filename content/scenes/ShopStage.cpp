#include "content/scenes/ShopStage.h"

#include <cmath>

#include <glm/glm.hpp>

#include "content/scenes/SceneBuilding.h"
#include "engine/render/Camera.h"
#include "game/screens/UIScreenShop.h"

namespace content {

using engine::GameObject;

// Where the shop's lens sits from the rig's first child (which stands level with the front case,
// kCameraOffset in front of it): above and behind, far enough back that the widest case, shown
// at ring size, fits across the portrait view.
constexpr float kLensHeight = 2.0f;
constexpr float kLensBack = 3.0f;

ShopStage BuildShopStage() {
    GameObject* group = GameObject::Create("ShopGroup");
    group->GetTransform()->SetLocalPosition(kShopPosition);
    GameObject& pivot = AddChild(*group, "WeaponPivot");
    GameObject& cases = AddChild(pivot, "Cases");
    GameObject& rig = AddChild(*group, "CameraPivot");

    // The swing puts the rig's first child out along the front case's arm (+z of the case's
    // slot), level with the case, and turned to look back along -z at it. The lens rides above
    // it and further back, tilted down, so that it sees into the open case rather than its edge.
    GameObject& carrier = AddChild(rig, "ShopCamera");
    carrier.GetTransform()->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    GameObject& lens = AddChild(carrier, "Lens");
    lens.SetTag(engine::Camera::kMainCameraTag);
    lens.GetTransform()->SetLocalPosition({0.0f, kLensHeight, -kLensBack});
    lens.GetTransform()->SetLocalEulerAngles(
        {glm::degrees(std::atan2(kLensHeight, UIScreenShop::kCameraOffset + kLensBack)), 0.0f,
         0.0f});
    lens.AddComponent<engine::Camera>();
    carrier.SetActive(false);

    return {group->GetTransform(), pivot.GetTransform(), cases.GetTransform(), rig.GetTransform(),
            &carrier};
}

}  // namespace content
