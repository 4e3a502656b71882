#include "kit/weapon_systems/reload/Manager.h"

namespace Torvane::Utilities::WeaponSystems::Reload {

Manager::Manager(Input::Manager& inputManager, engine::Animator* animator,
                 engine::AudioSource* audioSource)
    : InputManager(&inputManager), AnimatorProperty(animator), AudioSourceProperty(audioSource) {}

void Manager::Update(const Scripts::Weapon& /*weapon*/, std::int32_t& /*weaponAmmoCount*/,
                     std::int32_t& /*burstShotCount*/, bool /*isReloadInputDetected*/,
                     Ammo::Manager::TotalAmmoCountTable& /*totalAmmoCounts*/,
                     std::span<const bool> /*isConflictingStateTrue*/) {}

}  // namespace Torvane::Utilities::WeaponSystems::Reload
