#pragma once
// Decides whether the held gun fires this frame: a trigger (an outstanding burst shot, or the
// fire flag of the gun's firing type) and every gate (ammunition, rate, no blocking state or
// countdown). Every test is free of side effects, so their order does not matter.

#include <cstdint>
#include <span>

namespace Torvane::Utilities::WeaponSystems::Fire {

class Authoriser {
public:
    // Firing-type values of Weapon::FiringType.
    static constexpr std::int32_t TargetSemiautoFiringTypeIndex = 0;
    static constexpr std::int32_t TargetAutoFiringTypeIndex = 1;

    // Burst shots are outstanding while 0 < burstShotCount < shotsPerBurst. The magazine and the
    // ammunition per shot are compared as floats. Conflicting states block while true,
    // conflicting countdowns (scaled seconds) while above 0.
    bool IsFireAuthorised(std::int32_t firingType, bool isFireDetected, bool isAutoFireDetected,
                          std::int32_t burstShotCount, std::int32_t shotsPerBurst,
                          float nextShotCountDown, float weaponAmmoCount, float ammoLossPerShot,
                          std::span<const bool> isConflictingStateTrue,
                          std::span<const float> conflictingCountDowns) const;
};

}  // namespace Torvane::Utilities::WeaponSystems::Fire
