#pragma once
// Interrupts a running reload: when a blocking state is set (switching, running), or when none is
// and the fire input of the gun's firing type is held while the magazine still holds a shot. An
// interruption moves no ammunition and starts the recovery countdown.

#include <cstdint>
#include <span>

#include "kit/scripts/Weapon.h"
#include "kit/weapon_systems/input/Manager.h"
#include "kit/weapon_systems/reload/Reloader.h"

namespace Torvane::Utilities::WeaponSystems::Reload {

class Stopper {
public:
    // Both are the reload manager's and outlive this stopper.
    Stopper(Reloader& reloader, Input::Manager& inputManager);

    // Values of Scripts::Weapon::FiringType that the fire test compares with.
    int SemiautoFiringTypeIndex = 0;
    int AutoFiringTypeIndex = 1;

    Reloader* ReloaderProperty;
    Input::Manager* InputManager;

    // Nothing unless isReloading. An interruption stops the reloader, the weapon-space audio
    // source and the gun's reload animator bool, sets burstShotCount to ShotsPerBurst and the
    // recovery countdown to IncrementalReloadRecoveryTime (scaled seconds). Only the reloader's
    // own flag changes, so the manager's stays set until its progress step.
    void Update(const Scripts::Weapon& weapon, std::int32_t weaponAmmoCount,
                std::int32_t& burstShotCount, float& incrementalReloadInterruptionCountDown,
                bool isReloading, std::span<const bool> isConflictingStateTrue);

private:
    bool IsFireHeld(const Scripts::Weapon& weapon) const;
};

}  // namespace Torvane::Utilities::WeaponSystems::Reload
