#include "kit/weapon_systems/movement/CharacterBasedInfluencer.h"

namespace Torvane::Utilities::WeaponSystems::Movement {

CharacterBasedInfluencer::CharacterBasedInfluencer(engine::CharacterController* characterController,
                                                   engine::Animator* animator)
    : CharacterControllerProperty(characterController), AnimatorProperty(animator) {}

}  // namespace Torvane::Utilities::WeaponSystems::Movement
