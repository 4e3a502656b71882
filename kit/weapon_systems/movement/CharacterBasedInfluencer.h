#pragma once
// How the player's own movement (walking, running, jumping) sways the held gun. The hub never
// drives it, so its flags stay false and its countdown 0; the fire, reload and aim steps still
// read them as blocking states.

#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "engine/physics/CharacterController.h"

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
};

}  // namespace Torvane::Utilities::WeaponSystems::Movement
