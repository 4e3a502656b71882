#include "kit/player_controller/rotation/Manager.h"

#include <algorithm>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "framework/util/FrameworkUtility.h"

namespace Torvane::Utilities::PlayerController::Rotation {

namespace {

// The camera's fixed bounds: its y component (a yaw of the camera itself, which a pure pitch
// never has) and its w component, which keeps the pitch within about 90 degrees either way.
constexpr float kCameraMinY = -0.45f;
constexpr float kCameraMaxY = 0.45f;
constexpr float kCameraMinW = 0.707f;
constexpr float kCameraMaxW = 2.0f;

// The lower bound when below it, else the smaller of the value and the upper bound: defined for
// any pair of bounds (std::clamp is not when min > max, and the limits are editor data).
float Clamp(float value, float min, float max) {
    return value < min ? min : std::min(value, max);
}

}  // namespace

Manager::Manager(engine::CharacterController* characterController, engine::Camera* camera,
                 float minY, float maxY, float minX, float maxX, std::string mouseXAxisName,
                 std::string mouseYAxisName, float mouseXSensitivity, float mouseYSensitivity)
    : CharacterControllerProperty(characterController),
      CharacterEnvironmentCamera(camera),
      MinX(minX),
      MaxX(maxX),
      MinY(minY),
      MaxY(maxY),
      MouseXAxisName(std::move(mouseXAxisName)),
      MouseYAxisName(std::move(mouseYAxisName)),
      MouseXSensitivity(mouseXSensitivity),
      MouseYSensitivity(mouseYSensitivity) {}

void Manager::Update() {
    if (isLockRotation) {
        return;
    }
    // The count first: the UI test asks about the first touch.
    if (engine::Input::TouchCount() == 0) {
        return;
    }
    if (FrameworkUtility::IsPointerOverGameObject()) {
        return;
    }
    const engine::Touch& touch = engine::Input::GetTouch(0);
    const glm::vec3 position(touch.position, 0.0f);
    switch (touch.phase) {
        case engine::TouchPhase::Began:
            lastPos = position;
            break;
        case engine::TouchPhase::Moved:
            delta = position - lastPos;
            _MouseDifference = glm::vec2(delta.x, delta.y) * kDegreesPerPixel;
            lastPos = position;
            break;
        case engine::TouchPhase::Stationary:
        case engine::TouchPhase::Ended:
            delta = glm::vec3(0.0f);
            _MouseDifference = glm::vec2(0.0f);
            break;
        case engine::TouchPhase::Canceled:
            break;
    }
    UpdateRotation();
}

void Manager::UpdateRotation() {
    engine::Transform& camera = *CharacterEnvironmentCamera->GetTransform();
    glm::quat pitch = camera.GetLocalRotation() * glm::angleAxis(glm::radians(_MouseDifference.y),
                                                                 glm::vec3(-1.0f, 0.0f, 0.0f));
    pitch.x = Clamp(pitch.x, MinX, MaxX);
    pitch.y = Clamp(pitch.y, kCameraMinY, kCameraMaxY);
    pitch.w = Clamp(pitch.w, kCameraMinW, kCameraMaxW);
    camera.SetLocalRotation(pitch);

    engine::Transform& body = *CharacterControllerProperty->GetTransform();
    glm::quat yaw = body.GetLocalRotation() *
                    glm::angleAxis(glm::radians(_MouseDifference.x), glm::vec3(0.0f, 1.0f, 0.0f));
    yaw.y = Clamp(yaw.y, MinY, MaxY);
    body.SetLocalRotation(yaw);
}

void Manager::ResetRotation() {
    delta = glm::vec3(0.0f);
    _MouseDifference = glm::vec2(0.0f);
    const glm::quat identity(1.0f, 0.0f, 0.0f, 0.0f);
    CharacterEnvironmentCamera->GetTransform()->SetLocalRotation(identity);
    CharacterControllerProperty->GetTransform()->SetLocalRotation(identity);
}

}  // namespace Torvane::Utilities::PlayerController::Rotation
