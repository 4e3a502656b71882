#pragma once
// One transfer of rounds from a reserve into a magazine, by reloading type, then the HUD's
// UpdateAmmo hook with the new magazine. A transfer that the reserve covers leaves the reserve
// as it was; a reserve too small for the transfer is emptied into the magazine.

#include <cstdint>

namespace Torvane::Utilities::WeaponSystems::Reload {

class AmmoHandler {
public:
    AmmoHandler() = delete;

    // The value of Scripts::Weapon::ReloadingType::Full.
    static inline int FullReloadingTypeIndex = 0;

    // Let need = weaponCapacity - weaponAmmoCount. A Full reload, or one that needs less than
    // ammoAddedPerReload, fills the magazine; a Partial or PartialRepeat one adds
    // ammoAddedPerReload. Either takes the whole reserve instead when it holds less than that.
    static void ReloadWeapon(std::int32_t& weaponAmmoCount, std::int32_t& totalAmmoCount,
                             int reloadingTypeIndex, std::int32_t weaponCapacity,
                             std::int32_t ammoAddedPerReload);
};

}  // namespace Torvane::Utilities::WeaponSystems::Reload
