#pragma once
// The showcase turntable: a held press away from the UI turns it about the vertical, scaled by
// the saved drag sensitivity (read at each press, clamped to kMinSensitivity..kMaxSensitivity).
// A drag to the left or downwards enables the reset-view button; Reset() turns the table back to
// its start rotation and the camera back to its default view, and disables the button again.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "framework/singletons/MonoSingleton.h"

class MouseDragRotate : public MonoSingleton<MouseDragRotate> {
public:
    ENGINE_TYPE_NAME("MouseDragRotate")

    static constexpr float kMinSensitivity = 1.0f;
    static constexpr float kMaxSensitivity = 2.0f;
    // Seconds (scaled time) of the reset tweens, and the field of view (degrees) they return to.
    static constexpr float kResetSeconds = 0.5f;
    static constexpr float kDefaultFieldOfView = 60.0f;
    // Bounds (degrees) of the camera's field of view under Zoom.
    static constexpr float kMinFieldOfView = 40.0f;
    static constexpr float kMaxFieldOfView = 85.0f;
    // Screen pixels of a phone touch's movement to one unit of the mouse axes; pinch pixels to
    // degrees of field of view.
    static constexpr float kTouchToAxis = 0.02f;
    static constexpr float kPinchToFieldOfView = 0.25f;

    // Editor data. rotationSpeed: degrees per unit of the mouse axes; zoomSpeed: degrees of field
    // of view per wheel notch.
    float rotationSpeed = 2.0f;
    float zoomSpeed = 20.0f;
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::Button> btnResetView;

    // Turns back to the start rotation and the camera to kDefaultFieldOfView, over kResetSeconds;
    // tweens still running on the table stop first without completing.
    void Reset();
    // Adds `value` degrees to the camera's field of view within the zoom bounds; nothing without
    // a camera.
    void Zoom(float value);
    // Zoom from this frame's input: a two-finger pinch on phones, the mouse wheel elsewhere.
    void Zoom();
    // Runs each frame of a press that began on the table's own collider: turns by the raw pointer
    // movement, without sensitivity.
    void OnMouseDrag();

    // The sensitivity read at the last press.
    float GetSensitivity() const { return sensitivity; }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    // Turns by angleX degrees about the table's own down vector; angleY turns nothing.
    void Rotate(float angleX, float angleY);
    // Whether the screen point (pixels) is over this object's own collider, seen through
    // mainCamera.
    bool PointerOnOwnCollider(glm::vec2 pointer) const;

    float pointerX = 0.0f;
    float pointerY = 0.0f;
    glm::quat startRot{1.0f, 0.0f, 0.0f, 0.0f};
    float sensitivity = kMinSensitivity;
    bool pressOnCollider_ = false;
};
