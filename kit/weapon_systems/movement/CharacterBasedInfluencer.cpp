/*
 * Works out the movement state from the character controller, then mirrors it into the animator
 * bools named by the given gun. The flags start from false in each step, so nothing carries over
 * from the last one except the recovery countdown.
 */
#include "kit/weapon_systems/movement/CharacterBasedInfluencer.h"

#include "kit/general/time/DownCounter.h"

namespace Torvane::Utilities::WeaponSystems::Movement {

CharacterBasedInfluencer::CharacterBasedInfluencer(engine::CharacterController* characterController,
                                                   engine::Animator* animator)
    : CharacterControllerProperty(characterController), AnimatorProperty(animator) {}

void CharacterBasedInfluencer::Update(const Scripts::Weapon& weapon, bool isRunDetected,
                                      bool isForwardMovementDetected) {
    // Runs down before running can restart it, so a running step ends with the full
    // RunningRecoveryTime.
    General::Time::DownCounter::ManualDeltaTimeDecrement(RunningRecoveryCountDown);

    IsJumping = false;
    IsRunning = false;
    IsWalking = false;
    const engine::CharacterController& controller = *CharacterControllerProperty;
    if (!controller.IsGrounded()) {
        IsJumping = true;
    }
    const glm::vec3 velocity = controller.GetVelocity();
    // Vertical speed is left out, so a straight fall counts as neither walking nor running.
    if (glm::length(glm::vec2(velocity.x, velocity.z)) > 0.0f) {
        if (isRunDetected && isForwardMovementDetected) {
            IsRunning = true;
        } else {
            IsWalking = true;
        }
    }

    engine::Animator& animator = *AnimatorProperty;
    animator.SetBool(weapon.JumpAnimationParameterName, false);
    animator.SetBool(weapon.RunAnimationParameterName, false);
    animator.SetBool(weapon.WalkAnimationParameterName, false);
    // IsJumping and IsRunning can both be true in mid-air; jump then wins, and the recovery
    // countdown is not restarted. Walk is tested separately and can be shown together with jump.
    if (IsJumping) {
        animator.SetBool(weapon.JumpAnimationParameterName, true);
    } else if (IsRunning) {
        animator.SetBool(weapon.RunAnimationParameterName, true);
        RunningRecoveryCountDown = weapon.RunningRecoveryTime;
    }
    if (IsWalking) {
        animator.SetBool(weapon.WalkAnimationParameterName, true);
    }
}

}  // namespace Torvane::Utilities::WeaponSystems::Movement
