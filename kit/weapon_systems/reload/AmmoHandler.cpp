/*
 * Works out how many rounds one transfer wants, adds them or whatever the reserve holds, and then
 * reports the new magazine to the HUD hook if there is one.
 */
#include "kit/weapon_systems/reload/AmmoHandler.h"

#include "kit/hooks/GameHook.h"
#include "kit/hooks/IngameUIHook.h"

namespace Torvane::Utilities::WeaponSystems::Reload {

void AmmoHandler::ReloadWeapon(std::int32_t& weaponAmmoCount, std::int32_t& totalAmmoCount,
                               int reloadingTypeIndex, std::int32_t weaponCapacity,
                               std::int32_t ammoAddedPerReload) {
    // Wide, so an odd magazine (below 0, above capacity) cannot overflow the difference.
    const std::int64_t need = std::int64_t{weaponCapacity} - weaponAmmoCount;
    // With capacity 30, 25 rounds loaded and 10 per reload, need is 5, so even a partial reload
    // fills to 30 instead of reaching 35.
    const bool fills = reloadingTypeIndex == FullReloadingTypeIndex || need < ammoAddedPerReload;
    const std::int64_t wanted = fills ? need : std::int64_t{ammoAddedPerReload};
    if (totalAmmoCount < wanted) {
        weaponAmmoCount += totalAmmoCount;
        totalAmmoCount = 0;
    } else if (fills) {
        weaponAmmoCount = weaponCapacity;
    } else {
        weaponAmmoCount += ammoAddedPerReload;
    }
    if (IngameUIHook* ui = FindGameHook<IngameUIHook>()) {
        ui->UpdateAmmo(weaponAmmoCount);
    }
}

}  // namespace Torvane::Utilities::WeaponSystems::Reload
