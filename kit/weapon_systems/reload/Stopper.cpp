/*
 * Decides whether a blocking flag or held fire ends the running reload, then in one pass stops the
 * reloader and its sound, clears the animator flag and resets the caller's burst count and
 * countdown.
 */
#include "kit/weapon_systems/reload/Stopper.h"

#include <algorithm>

namespace Torvane::Utilities::WeaponSystems::Reload {

Stopper::Stopper(Reloader& reloader, Input::Manager& inputManager)
    : ReloaderProperty(&reloader), InputManager(&inputManager) {}

// Each firing type reads its own input flag, so a gun whose type equals neither index gives false
// and fire does not interrupt its reload.
bool Stopper::IsFireHeld(const Scripts::Weapon& weapon) const {
    const int firingType = static_cast<int>(weapon.FiringTypeProperty);
    return (firingType == SemiautoFiringTypeIndex && InputManager->IsFireDetected) ||
           (firingType == AutoFiringTypeIndex && InputManager->IsAutoFireDetected);
}

void Stopper::Update(const Scripts::Weapon& weapon, std::int32_t weaponAmmoCount,
                     std::int32_t& burstShotCount, float& incrementalReloadInterruptionCountDown,
                     bool isReloading, std::span<const bool> isConflictingStateTrue) {
    if (!isReloading) {
        return;
    }
    const bool isBlocked = std::ranges::any_of(isConflictingStateTrue, [](bool v) { return v; });
    // With AmmoLossPerShot 2 and one round loaded this stays false, so holding fire cannot break
    // off a reload before a shot is available.
    const bool isFiring =
        !isBlocked && weaponAmmoCount >= weapon.AmmoLossPerShot && IsFireHeld(weapon);
    if (!isBlocked && !isFiring) {
        return;
    }
    ReloaderProperty->StopReload();
    burstShotCount = weapon.ShotsPerBurst;
    incrementalReloadInterruptionCountDown = weapon.IncrementalReloadRecoveryTime;
    ReloaderProperty->AudioSourceProperty->Stop();
    ReloaderProperty->AnimatorProperty->SetBool(weapon.ReloadAniamtionParameterName, false);
}

}  // namespace Torvane::Utilities::WeaponSystems::Reload
