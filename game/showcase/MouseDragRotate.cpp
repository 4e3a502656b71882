/*
 * Turns the showcase table with the pointer and zooms the camera that looks at it. OnUpdate feeds
 * Rotate from two paths: OnMouseDrag for a press that began on the table's collider, and a turn
 * scaled by sensitivity while the pointer is off the UI. Both leave the movement they read in
 * pointerX and pointerY. OnUpdate does not call Zoom, which keeps no state between frames.
 */
#include "game/showcase/MouseDragRotate.h"

#include <algorithm>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tweens.h"
#include "framework/data/DataManager.h"
#include "framework/util/FrameworkUtility.h"

void MouseDragRotate::OnStart() {
    // Stored before Reset, which tweens to startRot; its identity default would turn the table
    // away from its authored pose.
    startRot = GetGameObject()->GetTransform()->GetRotation();
    Reset();
}

void MouseDragRotate::Reset() {
    if (btnResetView) {
        btnResetView->interactable = false;
    }
    engine::Transform* table = GetGameObject()->GetTransform();
    // A reset tween still running would otherwise compete with the new one for the table's
    // rotation.
    engine::Tweens::Kill(table);
    engine::Tweens::Rotate(table, startRot, kResetSeconds);
    if (engine::Camera* camera = mainCamera.Get()) {
        engine::Tweens::To(
            camera, [camera] { return camera->GetFieldOfView(); },
            [camera](float fov) { camera->SetFieldOfView(fov); }, kDefaultFieldOfView,
            kResetSeconds);
    }
}

void MouseDragRotate::OnUpdate() {
    using engine::Input;
    // Pointer 0: the first touch, or the mouse while no touch is present.
    const engine::Pointer& pointer = Input::Pointers()[0];
    // A press that began on the table's own collider drags it even over UI, as a collider's
    // own drag does.
    if (pointer.pressed) {
        // Decided once at the press, so the drag goes on when the pointer later leaves the
        // collider.
        pressOnCollider_ = PointerOnOwnCollider(pointer.position);
    }
    if (pointer.held && pressOnCollider_) {
        OnMouseDrag();
    }
    // Cleared ahead of the UI return below, so a release over UI ends the drag too.
    if (!pointer.held) {
        pressOnCollider_ = false;
    }

    if (FrameworkUtility::IsPointerOverGameObject()) {
        return;
    }
    // A saved 3 becomes 2 and a saved 0.5 becomes 1. A press that starts over UI and slides off it
    // turns with the value read earlier.
    if (pointer.pressed) {
        sensitivity =
            std::clamp(DataManager::Instance().GetSensitivity(), kMinSensitivity, kMaxSensitivity);
    }
    if (pointer.held) {
        pointerX = Input::GetAxis("Mouse X");
        pointerY = Input::GetAxis("Mouse Y");
        Rotate(-pointerX * rotationSpeed * sensitivity, -pointerY * rotationSpeed * sensitivity);
    }
}

void MouseDragRotate::OnMouseDrag() {
    using engine::Input;
    if (Input::IsMobile()) {
        // Any other touch count keeps the last movement read.
        if (Input::TouchCount() == 1) {
            // 50 pixels make 1 axis unit, which is 2 degrees at a rotationSpeed of 2.
            const glm::vec2 moved = Input::GetTouch(0).deltaPosition * kTouchToAxis;
            pointerX = moved.x;
            pointerY = moved.y;
        }
    } else {
        pointerX = Input::GetAxis("Mouse X");
        pointerY = Input::GetAxis("Mouse Y");
    }
    Rotate(pointerX * rotationSpeed, pointerY * rotationSpeed);
}

void MouseDragRotate::Rotate(float angleX, float angleY) {
    engine::Transform* table = GetGameObject()->GetTransform();
    table->Rotate(-table->Up(), angleX, engine::Space::World);
    // angleY counts only here: it can enable the button although it turns nothing.
    if ((angleX > 0.0f || angleY > 0.0f) && btnResetView) {
        btnResetView->interactable = true;
    }
}

void MouseDragRotate::Zoom(float value) {
    if (engine::Camera* camera = mainCamera.Get()) {
        camera->SetFieldOfView(
            std::clamp(camera->GetFieldOfView() + value, kMinFieldOfView, kMaxFieldOfView));
    }
}

void MouseDragRotate::Zoom() {
    using engine::Input;
    if (!Input::IsMobile()) {
        Zoom(Input::GetAxis("Mouse ScrollWheel") * -zoomSpeed);
        return;
    }
    if (Input::TouchCount() != 2 || FrameworkUtility::IsPointerOverGameObject()) {
        return;
    }
    const engine::Touch& a = Input::GetTouch(0);
    const engine::Touch& b = Input::GetTouch(1);
    // Taking each finger's movement off its position gives last frame's distance. With 200 pixels
    // before and 240 now, (200 - 240) * 0.25 narrows the view by 10 degrees, from 60 to 50.
    const float before =
        glm::length((a.position - a.deltaPosition) - (b.position - b.deltaPosition));
    const float now = glm::length(a.position - b.position);
    // Fingers moving apart narrow the view.
    Zoom((before - now) * kPinchToFieldOfView);
}

bool MouseDragRotate::PointerOnOwnCollider(glm::vec2 pointer) const {
    const engine::Camera* camera = mainCamera.Get();
    if (camera == nullptr || GetComponent<engine::Collider>() == nullptr) {
        return false;
    }
    const engine::Ray ray = camera->ScreenPointToRay(pointer);
    // The ray tests all layers, so a hit on another object's collider gives false.
    const std::optional<engine::RaycastHit> hit = engine::Physics::Get().Raycast(
        ray.origin, ray.direction, engine::Physics::kInfinity, engine::kAllLayers);
    return hit && hit->collider && hit->collider->GetGameObject() == GetGameObject();
}
