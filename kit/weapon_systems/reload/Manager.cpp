/*
 * Drives one reload step by passing the caller's magazine, burst count and reserve through the
 * Stopper, Starter and Reloader in that order. The three parts work on one Reloader, whose state
 * is copied into _IsReloading at the end of the step. The recovery countdown is kept here and lent
 * to the parts that may set it.
 */
#include "kit/weapon_systems/reload/Manager.h"

#include "kit/general/console/Logger.h"
#include "kit/general/time/DownCounter.h"

namespace Torvane::Utilities::WeaponSystems::Reload {

Manager::Manager(Input::Manager& inputManager, engine::Animator* animator,
                 engine::AudioSource* audioSource)
    : Reloader_(animator, audioSource), Starter_(Reloader_), Stopper_(Reloader_, inputManager) {}

std::int32_t& Manager::Reserve(const Scripts::Weapon& weapon,
                               Ammo::Manager::TotalAmmoCountTable& totalAmmoCounts) {
    if (!engine::IsAlive(weapon.AmmoProperty.get())) {
        General::Console::Logger::ThrowException(
            "The Weapon named '" + weapon.GetName() + "' has no Ammo.",
            "Assign an Ammo to the AmmoProperty of every weapon.", &weapon);
    }
    // Reserves are keyed by Ammo name, so guns whose Ammo has the same name share one. Using find
    // keeps an unknown name from silently adding an empty reserve.
    const auto found = totalAmmoCounts.find(weapon.AmmoProperty->GetName());
    if (found == totalAmmoCounts.end()) {
        General::Console::Logger::ThrowException(
            "No reserve is kept for the Ammo named '" + weapon.AmmoProperty->GetName() + "'.",
            "Reload only guns of the WeaponCollection the weapon hub was built with.", &weapon);
    }
    return found->second;
}

void Manager::Update(const Scripts::Weapon& weapon, std::int32_t& weaponAmmoCount,
                     std::int32_t& burstShotCount, bool isReloadInputDetected,
                     Ammo::Manager::TotalAmmoCountTable& totalAmmoCounts,
                     std::span<const bool> isConflictingStateTrue) {
    // Looked up first, so a gun without a reserve changes nothing. The reserve is worked on in
    // place: a map entry stays where it is while others are added, so a hook that sets reserves
    // meanwhile is seen at once.
    std::int32_t& reserve = Reserve(weapon, totalAmmoCounts);

    // Falls first, so a recovery time set later in this step loses nothing until the next one.
    General::Time::DownCounter::ManualDeltaTimeDecrement(_IncrementalReloadInterruptionCountDown);
    Stopper_.Update(weapon, weaponAmmoCount, burstShotCount,
                    _IncrementalReloadInterruptionCountDown, _IsReloading, isConflictingStateTrue);
    Starter_.Update(weapon, isReloadInputDetected, weaponAmmoCount, reserve, _IsReloading,
                    isConflictingStateTrue);
    // Called even when no reload runs, because this is what refreshes _IsReloading after a start
    // or a stop. A reload started just above also gets its first step here.
    Reloader_.Update(_IsReloading, weaponAmmoCount, reserve, burstShotCount,
                     _IncrementalReloadInterruptionCountDown);
}

}  // namespace Torvane::Utilities::WeaponSystems::Reload
