/*
 * Construction forwards the character controller, the camera and the mouse-look settings to the
 * RotationManager base, which receives everything this constructor uses.
 */
#include "kit/player_controller/Manager.h"

#include <utility>

namespace Torvane::Utilities::PlayerController {

// Parameters with commented-out names are accepted but have no effect here; they still hold their
// places, so callers must pass arguments in this exact order. The limits run Y before X while the
// sensitivities run X before Y, and as all are floats a swapped pair would compile silently. The
// axis names are taken by value so they can be moved into the base.
Manager::Manager(engine::CharacterController* characterController,
                 engine::AudioSource* /*audioSource*/, engine::Camera* camera, float minY,
                 float maxY, float minX, float maxX, const std::string& /*movementXAxisName*/,
                 const std::string& /*movementYAxisName*/, std::string mouseXAxisName,
                 std::string mouseYAxisName, const std::string& /*jumpButtonName*/,
                 const std::string& /*runButtonName*/, float /*walkingSpeed*/,
                 float /*runningSpeed*/, float mouseXSensitivity, float mouseYSensitivity,
                 float /*jumpForce*/, float /*aeroMobilityMultiplier*/, float /*gravityMultiplier*/,
                 float /*walkCycleRate*/, bool /*isCameraBobbingEnabled*/,
                 float /*cameraMovementBobIntensity*/, float /*cameraLandingBobIntensity*/,
                 const std::shared_ptr<engine::AudioClip>& /*firstFootstepAudio*/,
                 const std::shared_ptr<engine::AudioClip>& /*secondFootstepAudio*/,
                 const std::shared_ptr<engine::AudioClip>& /*jumpingAudio*/,
                 const std::shared_ptr<engine::AudioClip>& /*landingAudio*/,
                 engine::LayerMask /*nonJumpSurfaceLayers*/)
    : RotationManager(characterController, camera, minY, maxY, minX, maxX,
                      std::move(mouseXAxisName), std::move(mouseYAxisName), mouseXSensitivity,
                      mouseYSensitivity) {}

}  // namespace Torvane::Utilities::PlayerController
