#include "content/scenes/ShopStage.h"

#include "content/scenes/SceneBuilding.h"
#include "engine/render/Camera.h"

namespace content {

using engine::GameObject;

ShopStage BuildShopStage() {
    GameObject* group = GameObject::Create("ShopGroup");
    group->GetTransform()->SetLocalPosition(kShopPosition);
    GameObject& pivot = AddChild(*group, "WeaponPivot");
    GameObject& cases = AddChild(pivot, "Cases");
    GameObject& rig = AddChild(*group, "CameraPivot");

    GameObject& cameraObject = AddChild(rig, "ShopCamera");
    cameraObject.SetTag(engine::Camera::kMainCameraTag);
    // The swing puts the camera out along the front case's arm (+z of the case's slot); it looks
    // back along -z at the case.
    cameraObject.GetTransform()->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    cameraObject.AddComponent<engine::Camera>();
    cameraObject.SetActive(false);

    return {group->GetTransform(), pivot.GetTransform(), cases.GetTransform(), rig.GetTransform(),
            &cameraObject};
}

}  // namespace content
