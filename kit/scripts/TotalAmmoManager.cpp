/*
 * Copies the configured counts into the ammunition manager of the rig's weapon hub, either from
 * OnStart or when a caller asks for it.
 */
#include "kit/scripts/TotalAmmoManager.h"

#include <string>

#include "engine/core/Errors.h"
#include "kit/general/console/Logger.h"

namespace Torvane::Scripts {

void TotalAmmoManager::SetTotalAmmoCounts() {
    const std::shared_ptr<Utilities::WeaponSystems::Manager>& hub =
        _CharacterWeaponSystem->WeaponSpaceManager;
    if (!hub) {
        throw engine::NullReferenceError("TotalAmmoManager: the weapon system has no weapon hub");
    }
    // Checking is a pass of its own so that a bad list is not half applied: if entry 2 lacks its
    // AmmoType, entries 0 and 1 are left unset too.
    for (std::size_t i = 0; i < NewTotalAmmoCounts.size(); ++i) {
        if (!engine::IsAlive(NewTotalAmmoCounts[i].AmmoType.get())) {
            Utilities::General::Console::Logger::ThrowException(
                "Entry " + std::to_string(i) + " of NewTotalAmmoCounts has no AmmoType.",
                "Assign an Ammo to every entry of the TotalAmmoManager.", GetGameObject(), this);
        }
    }
    for (const NewTotalAmmoCount& entry : NewTotalAmmoCounts) {
        hub->AmmoManager().SetTotalAmmoCount(*entry.AmmoType, entry.Count);
    }
}

void TotalAmmoManager::OnStart() {
    if (_WillAmmoCountsSetOnStart) {
        SetTotalAmmoCounts();
    }
}

}  // namespace Torvane::Scripts
