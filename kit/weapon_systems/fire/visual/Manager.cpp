/*
 * Turns a shot into its animation flag, flash and cartridge through two calls: Update lowers the
 * flag and CreateVisuals raises it. Within a fire step Update has to come first, otherwise it
 * would clear the flag in the same step that set it.
 */
#include "kit/weapon_systems/fire/visual/Manager.h"

namespace Torvane::Utilities::WeaponSystems::Fire::Visual {

Manager::Manager(engine::Animator* animator) : AnimatorProperty(animator) {}

void Manager::Update(std::string_view fireAnimationParameterName) const {
    AnimatorProperty->SetBool(fireAnimationParameterName, false);
}

void Manager::CreateVisuals(std::string_view fireAnimationParameterName,
                            const engine::Ref<engine::Template>& barrelFlashPrefab,
                            const engine::Ref<engine::Transform>& barrelFlashSpawn,
                            const engine::Ref<engine::Template>& cartridgePrefab,
                            const engine::Ref<engine::Transform>& ejectedCartridgeSpawn,
                            const glm::vec3& ejectionTrajectory, float ejectionForce,
                            const glm::vec3& playerVelocity) const {
    // Raised before the two spawning calls, which can throw, so the animation flag is set even
    // then.
    AnimatorProperty->SetBool(fireAnimationParameterName, true);
    BarrelFlashManagerProperty.CreateBarrelFlash(barrelFlashPrefab, barrelFlashSpawn);
    CartridgeEjectorProperty.EjectCartridge(cartridgePrefab, ejectedCartridgeSpawn,
                                            ejectionTrajectory, ejectionForce, playerVelocity);
}

}  // namespace Torvane::Utilities::WeaponSystems::Fire::Visual
