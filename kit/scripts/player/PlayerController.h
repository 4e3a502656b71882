#pragma once
// The first-person player: it builds the player controller's manager when created and runs it
// every frame, at any time scale and whatever the kit's pause and end flags say (they stop only
// a landing step that this game's player does not have). Its object must carry a character
// controller, whose transform is the body that the look turns; the camera field names the camera
// that it tilts. Set the fields before the component's creation (object inactive, or inside a
// build): the manager is built from them in OnCreate, and again by Initialise.

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/LayerSettings.h"
#include "engine/render/Camera.h"
#include "kit/player_controller/Manager.h"

namespace Torvane::Scripts::Player {

class PlayerController : public engine::Component {
public:
    ENGINE_TYPE_NAME("Torvane.Scripts.Player.PlayerController")

    // Required: the player's camera, a child of this object so that it turns with the body; the
    // look tilts it.
    engine::Ref<engine::Camera> _CharacterEnvironmentCamera;

    // Rotation: bounds of the body's local rotation y component and of the camera's local
    // rotation x component (quaternion components, see Rotation::Manager). At 0 they pin the view.
    float _MinY = 0.0f;
    float _MaxY = 0.0f;
    float _MinX = 0.0f;
    float _MaxX = 0.0f;

    // Movement inputs, mouse inputs, speeds and sensitivities, aero mobility, camera bobbing,
    // audio and layers: handed to the manager, which uses none of them in this game.
    std::string _MovementXAxisName;
    std::string _MovementYAxisName;
    std::string _JumpButtonName;
    std::string _RunButtonName;
    std::string _MouseXAxisName;
    std::string _MouseYAxisName;
    // Metres per second.
    float _WalkingSpeed = 5.0f;
    float _RunningSpeed = 10.0f;
    float _MouseXSensitivity = 1.0f;
    float _MouseYSensitivity = 1.0f;
    float _JumpForce = 6.0f;
    float _AeroMobilityMultiplier = 1.0f;
    float _GravityMultiplier = 2.0f;
    // Walk cycles per second.
    float _WalkCycleRate = 2.0f;
    bool _IsCameraBobbingEnabled = true;
    float _CameraMovementBobIntensity = 0.05f;
    float _CameraLandingBobIntensity = 0.2f;
    std::shared_ptr<engine::AudioClip> _FirstFootstepAudio;
    std::shared_ptr<engine::AudioClip> _SecondFootstepAudio;
    std::shared_ptr<engine::AudioClip> _JumpingAudio;
    std::shared_ptr<engine::AudioClip> _LandingAudio;
    engine::LayerMask _NonJumpSurfaceLayers = 0;

    // Built at creation and replaced by Initialise; empty when the creation's build failed.
    std::unique_ptr<Utilities::PlayerController::Manager> PlayerControllerManager;

    // Builds a new manager from this object's character controller and audio source (absent is
    // allowed: nothing plays here) and every field, replacing the old one, so the look starts
    // afresh and unlocked; the body and camera keep their rotations. Without a character
    // controller or camera it throws the kit's exception and keeps the old manager.
    void Initialise();
    // Forward to the manager's touch look; NullReferenceError when no manager was built.
    void ResetRotation();
    void LockRotation();
    void UnlockRotation();

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Utilities::PlayerController::Rotation::Manager& Look() const;
};

}  // namespace Torvane::Scripts::Player
