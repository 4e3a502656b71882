/*
 * Combines the input manager's aim flag with the caller's blocking states into one decision per
 * call, which drives both the animator's bool and a blend that moves at a steady rate.
 */
#include "kit/weapon_systems/aim/Manager.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "kit/general/array/BoolChecker.h"

namespace Torvane::Utilities::WeaponSystems::Aim {

Manager::Manager(engine::Animator* animator, Input::Manager& inputManager)
    : AnimatorProperty(animator), InputManager(&inputManager) {}

void Manager::Update(const Scripts::Weapon& weapon, std::span<const bool> isConflictingStateTrue) {
    const bool isAiming = InputManager->IsAimDetected &&
                          General::Array::BoolChecker::AreAllOfState(false, isConflictingStateTrue);
    AnimatorProperty->SetBool(weapon.AimAnimationParameterName, isAiming);
    const float direction = isAiming ? 1.0f : -1.0f;
    // With a transition time of 0.25 and a frame of 0.05 the blend moves by 0.2, so five frames
    // cover the whole range.
    CurrentAimingInterpolation_ =
        std::clamp(CurrentAimingInterpolation_ +
                       direction / weapon.AimingTransitionTime * engine::Time::DeltaTime(),
                   0.0f, 1.0f);
}

}  // namespace Torvane::Utilities::WeaponSystems::Aim
