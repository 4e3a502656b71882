#pragma once
// The touch look: the first finger dragged across the screen turns the player's body about the
// vertical and tilts the camera, 0.1 degree per screen pixel, within bounds set on quaternion
// components. It does nothing while locked, with no touch, or while the first touch is over UI
// (FrameworkUtility::IsPointerOverGameObject). It reads no clock, so it works at any time scale.
// Owned by the player controller's manager; main thread only; Update allocates nothing.
//
// Where the view is held, for code that points it directly (writing the two local rotations, as
// ResetRotation does):
//  - yaw: the local rotation of CharacterControllerProperty's transform (the body), a turn of
//    `yaw` degrees about +y, positive toward +x (right): (w, x, y, z) = (cos(yaw/2), 0,
//    sin(yaw/2), 0). The look holds its y component to [MinY, MaxY], so the yaw to
//    [2 asin(MinY), 2 asin(MaxY)] degrees from the body's identity rotation.
//  - pitch: the local rotation of CharacterEnvironmentCamera's transform (a child of the body), a
//    turn of `pitch` degrees about (-1, 0, 0), positive up: (w, x, y, z) = (cos(pitch/2),
//    -sin(pitch/2), 0, 0). The look holds its x component to [MinX, MaxX], so the pitch to
//    [-2 asin(MaxX), -2 asin(MinX)] degrees, and its w to [0.707, 2.0], so to about +-90 degrees.
//    It also holds the camera's y component to [-0.45, 0.45], which a pure pitch never reaches.
// The bounds are applied in every frame the look runs (a touch present, not over UI, unlocked),
// even without movement, so a rotation written beyond them is pulled back at the next touch.
// The clamped quaternions go to the transforms unnormalised; the transforms normalise them, so a
// bound reached by a turn may be passed by a little (a few thousandths of the component).

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"

namespace Torvane::Utilities::PlayerController::Rotation {

class Manager {
public:
    // Degrees of turn per screen pixel of drag; fixed, the sensitivities take no part.
    static constexpr float kDegreesPerPixel = 0.1f;

    // The body and the camera must be there whenever Update or ResetRotation runs; a missing one
    // raises NullReferenceError there.
    Manager(engine::CharacterController* characterController, engine::Camera* camera, float minY,
            float maxY, float minX, float maxX, std::string mouseXAxisName,
            std::string mouseYAxisName, float mouseXSensitivity, float mouseYSensitivity);

    // Its transform is the body, which the look turns about the vertical.
    engine::Ref<engine::CharacterController> CharacterControllerProperty;
    // Its transform is tilted up and down.
    engine::Ref<engine::Camera> CharacterEnvironmentCamera;
    // Bounds of the camera's local rotation x component and of the body's local rotation y
    // component (quaternion components, not angles).
    float MinX = -0.45f;
    float MaxX = 0.45f;
    float MinY = -0.45f;
    float MaxY = 0.45f;
    // Stored only; the touch look reads none of them.
    std::string MouseXAxisName;
    std::string MouseYAxisName;
    float MouseXSensitivity = 1.0f;
    float MouseYSensitivity = 1.0f;

    // One frame of the touch look, from the first touch's phase: Began remembers its position,
    // Moved turns by the movement since the last position, Stationary and Ended stop the turn,
    // Canceled repeats the frame's last turn; then UpdateRotation. The look follows whichever
    // touch is first, measuring from the last position it remembered: after the first finger
    // lifts, the next one's first movement is measured from the lifted finger's last position,
    // and so is a movement after a touch that began over UI and left it.
    void Update();
    // Applies this frame's turn (x to the body, y to the camera, in degrees) and the bounds.
    void UpdateRotation();
    // Stops the turn and sets the camera's and the body's local rotations to identity. The
    // remembered touch position stays.
    void ResetRotation();
    // While locked, Update does nothing. A new manager starts unlocked.
    void LockRotation() { isLockRotation = true; }
    void UnlockRotation() { isLockRotation = false; }

private:
    // This frame's turn in degrees: x for the body, y for the camera.
    glm::vec2 _MouseDifference{0.0f};
    bool isLockRotation = false;
    // The last touch movement, screen pixels.
    glm::vec3 delta{0.0f};
    // The touch position of the previous frame, screen pixels, z 0.
    glm::vec3 lastPos{0.0f};
};

}  // namespace Torvane::Utilities::PlayerController::Rotation
