#include "kit/weapon_systems/aim/Manager.h"

namespace Torvane::Utilities::WeaponSystems::Aim {

Manager::Manager(engine::Animator* animator, Input::Manager& inputManager)
    : AnimatorProperty(animator), InputManager(&inputManager) {}

void Manager::Update(const Scripts::Weapon& /*weapon*/,
                     std::span<const bool> /*isConflictingStateTrue*/) {}

}  // namespace Torvane::Utilities::WeaponSystems::Aim
