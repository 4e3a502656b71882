/*
 * Copies the stored look influence into the animator floats named by the given gun; repeated calls
 * write the same pair until CurrentInfluence is changed from outside.
 */
#include "kit/weapon_systems/movement/MouseBasedInfluencer.h"

namespace Torvane::Utilities::WeaponSystems::Movement {

MouseBasedInfluencer::MouseBasedInfluencer(engine::Animator* animator)
    : AnimatorProperty(animator) {}

void MouseBasedInfluencer::Update(const Scripts::Weapon& weapon) {
    engine::Animator& animator = *AnimatorProperty;
    animator.SetFloat(weapon.MouseXAnimationParameterName, CurrentInfluence.x);
    animator.SetFloat(weapon.MouseYAnimationParameterName, CurrentInfluence.y);
}

}  // namespace Torvane::Utilities::WeaponSystems::Movement
