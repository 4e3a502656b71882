#pragma once
// The player controller's manager, built and driven every frame by the player controller
// component (Torvane.Scripts.Player.PlayerController). It holds only the touch look: the player
// does not walk, run or jump here, so the movement and bobbing settings it is built from are
// taken and left unused. Main thread only.

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/LayerSettings.h"
#include "engine/render/Camera.h"
#include "kit/player_controller/rotation/Manager.h"

namespace Torvane::Utilities::PlayerController {

class Manager {
public:
    // Builds the touch look from the character controller, the camera, the four limits, the mouse
    // axis names and the sensitivities (see Rotation::Manager for what each must be); the rest is
    // accepted and unused.
    Manager(engine::CharacterController* characterController, engine::AudioSource* audioSource,
            engine::Camera* camera, float minY, float maxY, float minX, float maxX,
            const std::string& movementXAxisName, const std::string& movementYAxisName,
            std::string mouseXAxisName, std::string mouseYAxisName,
            const std::string& jumpButtonName, const std::string& runButtonName, float walkingSpeed,
            float runningSpeed, float mouseXSensitivity, float mouseYSensitivity, float jumpForce,
            float aeroMobilityMultiplier, float gravityMultiplier, float walkCycleRate,
            bool isCameraBobbingEnabled, float cameraMovementBobIntensity,
            float cameraLandingBobIntensity,
            const std::shared_ptr<engine::AudioClip>& firstFootstepAudio,
            const std::shared_ptr<engine::AudioClip>& secondFootstepAudio,
            const std::shared_ptr<engine::AudioClip>& jumpingAudio,
            const std::shared_ptr<engine::AudioClip>& landingAudio,
            engine::LayerMask nonJumpSurfaceLayers);

    Rotation::Manager RotationManager;

    // One frame: the touch look.
    void Update() { RotationManager.Update(); }
};

}  // namespace Torvane::Utilities::PlayerController
