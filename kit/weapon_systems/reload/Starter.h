#pragma once
// Decides when a reload starts: by itself when the magazine cannot fire a shot, or on the reload
// input when the magazine is not full; either way only with at least one round in reserve, no
// reload running and no blocking state (switching, running) set.

#include <cstdint>
#include <span>

#include "kit/scripts/Weapon.h"
#include "kit/weapon_systems/reload/Reloader.h"

namespace Torvane::Utilities::WeaponSystems::Reload {

class Starter {
public:
    // The reloader is the reload manager's and outlives this starter.
    explicit Starter(Reloader& reloader);

    Reloader* ReloaderProperty;

    // Starts the reloader on weapon when the rule above holds; totalAmmoCount is the reserve of
    // the gun's ammunition, isReloading the manager's flag as of its last step.
    void Update(const Scripts::Weapon& weapon, bool isReloadInputDetected,
                std::int32_t weaponAmmoCount, std::int32_t totalAmmoCount, bool isReloading,
                std::span<const bool> isConflictingStateTrue);
};

}  // namespace Torvane::Utilities::WeaponSystems::Reload
