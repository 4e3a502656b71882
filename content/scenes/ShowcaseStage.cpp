#include "content/scenes/ShowcaseStage.h"

#include "content/scenes/SceneBuilding.h"
#include "engine/core/Transform.h"
#include "game/showcase/WeaponManager.h"
#include "game/showcase/WeaponSimulation.h"

namespace content {

using engine::GameObject;

std::vector<glm::vec3> ShowcaseViews() {
    // The camera rests on the rig's +x arm. Turning the rig about z lifts it (positive angles look
    // down on the gun), about y swings it toward the stock (positive) or the muzzle (negative).
    return {
        {0.0f, 0.0f, 0.0f},
        {0.0f, -35.0f, 20.0f},
        {0.0f, 40.0f, 15.0f},
        {0.0f, 0.0f, 55.0f},
    };
}

ShowcaseStage BuildShowcaseStage() {
    GameObject* showcase = GameObject::Create("Showcase");
    GameObject& table = AddChild(*showcase, "Turntable");
    // No collider on the table: a drag anywhere off the menus turns it, and presses on the gun
    // reach the gun's own parts.
    auto* turntable = table.AddComponent<MouseDragRotate>();
    showcase->AddComponent<WeaponManager>()->container = table.GetTransform();

    GameObject* simulationObject = GameObject::Create("WeaponSimulation");
    GameObject& rig = AddChild(*simulationObject, "CameraRig");
    GameObject& cameraObject = AddChild(rig, "WeaponCamera");
    cameraObject.SetTag(engine::Camera::kMainCameraTag);
    // On the +x arm, turned a quarter toward -x: looking at the origin, with the slide axis z
    // across the view and a gun's muzzle (+z) to the right.
    cameraObject.GetTransform()->SetLocalPosition({kShowcaseCameraDistance, 0.0f, 0.0f});
    cameraObject.GetTransform()->SetLocalEulerAngles({0.0f, -90.0f, 0.0f});
    auto* camera = cameraObject.AddComponent<engine::Camera>();
    camera->SetFieldOfView(MouseDragRotate::kDefaultFieldOfView);
    simulationObject->AddComponent<WeaponSimulation>()->cam = camera;
    turntable->mainCamera = camera;

    return {&rig, camera, turntable};
}

}  // namespace content
