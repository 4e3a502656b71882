#include "kit/weapon_systems/movement/MouseBasedInfluencer.h"

namespace Torvane::Utilities::WeaponSystems::Movement {

MouseBasedInfluencer::MouseBasedInfluencer(engine::Animator* animator)
    : AnimatorProperty(animator) {}

}  // namespace Torvane::Utilities::WeaponSystems::Movement
