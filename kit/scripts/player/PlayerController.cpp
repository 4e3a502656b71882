/*
 * Wraps a manager object that does the actual player control. Initialise checks what it needs and
 * builds the manager from the component's fields, OnUpdate runs it, and the rotation methods reach
 * its look through Look(). Initialise may run again, as it does when PlayerDeath brings the player
 * back, and then replaces the whole manager.
 */
#include "kit/scripts/player/PlayerController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Errors.h"
#include "engine/physics/CharacterController.h"
#include "kit/general/error_checking/ObjectChecker.h"

namespace Torvane::Scripts::Player {

using Utilities::General::ErrorChecking::ObjectChecker;

void PlayerController::Initialise() {
    auto* characterController = GetComponent<engine::CharacterController>();
    ObjectChecker::ThrowIfNull("CharacterController", characterController,
                               "Add a character controller to the player object.", GetGameObject(),
                               this);
    ObjectChecker::ThrowIfNull("_CharacterEnvironmentCamera", _CharacterEnvironmentCamera.Get(),
                               "Assign the player's camera to the PlayerController.",
                               GetGameObject(), this);
    // Arguments are matched by position and many neighbours share a type, so a swapped pair
    // compiles silently: the bounds go Y first, then X. The new manager is complete before the old
    // one is destroyed.
    PlayerControllerManager = std::make_unique<Utilities::PlayerController::Manager>(
        characterController, GetComponent<engine::AudioSource>(), _CharacterEnvironmentCamera.Get(),
        _MinY, _MaxY, _MinX, _MaxX, _MovementXAxisName, _MovementYAxisName, _MouseXAxisName,
        _MouseYAxisName, _JumpButtonName, _RunButtonName, _WalkingSpeed, _RunningSpeed,
        _MouseXSensitivity, _MouseYSensitivity, _JumpForce, _AeroMobilityMultiplier,
        _GravityMultiplier, _WalkCycleRate, _IsCameraBobbingEnabled, _CameraMovementBobIntensity,
        _CameraLandingBobIntensity, _FirstFootstepAudio, _SecondFootstepAudio, _JumpingAudio,
        _LandingAudio, _NonJumpSurfaceLayers);
}

void PlayerController::ResetRotation() {
    Look().ResetRotation();
}

void PlayerController::LockRotation() {
    Look().LockRotation();
}

void PlayerController::UnlockRotation() {
    Look().UnlockRotation();
}

void PlayerController::OnCreate() {
    Initialise();
}

void PlayerController::OnUpdate() {
    // Without a manager its creation has already logged why.
    if (PlayerControllerManager) {
        PlayerControllerManager->Update();
    }
}

// Returns a reference into the current manager, so it must not be kept across Initialise, which
// destroys that manager. The throw here serves the three rotation methods, which have no check of
// their own.
Utilities::PlayerController::Rotation::Manager& PlayerController::Look() const {
    if (!PlayerControllerManager) {
        throw engine::NullReferenceError("PlayerController: its manager was not built");
    }
    return PlayerControllerManager->RotationManager;
}

}  // namespace Torvane::Scripts::Player
