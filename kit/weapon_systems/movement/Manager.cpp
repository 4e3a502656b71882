/*
 * Runs the two influencers in turn and feeds the character-based one from the input manager. The
 * run and forward flags are read at call time, so the input manager has to be updated first for
 * them to describe the current frame.
 */
#include "kit/weapon_systems/movement/Manager.h"

namespace Torvane::Utilities::WeaponSystems::Movement {

Manager::Manager(engine::CharacterController* characterController, engine::Animator* animator,
                 Input::Manager& inputManager)
    : CharacterBasedInfluencer_(characterController, animator),
      MouseBasedInfluencer_(animator),
      InputManager(&inputManager) {}

void Manager::Update(const Scripts::Weapon& weapon, std::string_view /*mouseXInfluenceAxisName*/,
                     std::string_view /*mouseYInfluenceAxisName*/) {
    CharacterBasedInfluencer_.Update(weapon, InputManager->IsRunDetected,
                                     InputManager->IsForwardMovementDetected());
    MouseBasedInfluencer_.Update(weapon);
}

}  // namespace Torvane::Utilities::WeaponSystems::Movement
