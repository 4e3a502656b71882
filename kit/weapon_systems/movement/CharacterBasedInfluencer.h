#pragma once
// How the player's own movement (walking, running, jumping) sways the held gun. The hub never
// drives it, so its flags stay false and its countdown 0; the fire, reload and aim steps still
// read them as blocking states.

#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "engine/physics/CharacterController.h"
#include "kit/scripts/Weapon.h"

namespace Torvane::Utilities::WeaponSystems::Movement {

class CharacterBasedInfluencer {
public:
    CharacterBasedInfluencer(engine::CharacterController* characterController,
                             engine::Animator* animator);

    bool IsJumping = false;
    bool IsRunning = false;
    bool IsWalking = false;
    // Scaled seconds before a gun may fire after running.
    float RunningRecoveryCountDown = 0.0f;

    engine::Ref<engine::CharacterController> CharacterControllerProperty;
    engine::Ref<engine::Animator> AnimatorProperty;

    // One movement step: the recovery countdown runs down; the flags are found afresh from the
    // controller (not grounded: jumping; moving sideways in x or z: running with both the run
    // and the forward input, else walking); the animator's jump, run and walk bools follow, and
    // running restarts the countdown at the gun's RunningRecoveryTime.
    void Update(const Scripts::Weapon& weapon, bool isRunDetected, bool isForwardMovementDetected);
};

}  // namespace Torvane::Utilities::WeaponSystems::Movement
