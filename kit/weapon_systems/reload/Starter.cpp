/*
 * Holds no state between calls: each one rules out a running reload, an empty reserve and a set
 * blocking flag, then weighs the magazine against the gun's shot cost and capacity.
 */
#include "kit/weapon_systems/reload/Starter.h"

#include <algorithm>

namespace Torvane::Utilities::WeaponSystems::Reload {

Starter::Starter(Reloader& reloader) : ReloaderProperty(&reloader) {}

void Starter::Update(const Scripts::Weapon& weapon, bool isReloadInputDetected,
                     std::int32_t weaponAmmoCount, std::int32_t totalAmmoCount, bool isReloading,
                     std::span<const bool> isConflictingStateTrue) {
    if (isReloading || totalAmmoCount < 1 ||
        std::ranges::any_of(isConflictingStateTrue, [](bool v) { return v; })) {
        return;
    }
    // With AmmoLossPerShot 3 and 2 rounds left this is true, so a reload starts without input
    // though rounds remain.
    const bool isEmpty = weaponAmmoCount < weapon.AmmoLossPerShot;
    const bool isAsked = isReloadInputDetected && weaponAmmoCount < weapon.Capacity;
    if (isEmpty || isAsked) {
        ReloaderProperty->StartReload(weapon, weaponAmmoCount);
    }
}

}  // namespace Torvane::Utilities::WeaponSystems::Reload
