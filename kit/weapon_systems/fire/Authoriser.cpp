/*
 * Judges a single shot by working out separately what asks for it and what holds it back; it keeps
 * no state, so the caller must pass the current burst count and countdowns each time.
 */
#include "kit/weapon_systems/fire/Authoriser.h"

#include "kit/general/array/BoolChecker.h"
#include "kit/general/array/NumericChecker.h"

namespace Torvane::Utilities::WeaponSystems::Fire {

bool Authoriser::IsFireAuthorised(std::int32_t firingType, bool isFireDetected,
                                  bool isAutoFireDetected, std::int32_t burstShotCount,
                                  std::int32_t shotsPerBurst, float nextShotCountDown,
                                  float weaponAmmoCount, float ammoLossPerShot,
                                  std::span<const bool> isConflictingStateTrue,
                                  std::span<const float> conflictingCountDowns) const {
    // With ShotsPerBurst 3, counts 2 and 1 fire without a trigger, while 3 and 0 wait for one;
    // with ShotsPerBurst 1 no count qualifies.
    const bool isBurstOutstanding = burstShotCount > 0 && burstShotCount < shotsPerBurst;
    const bool isSemiautoTriggered = firingType == TargetSemiautoFiringTypeIndex && isFireDetected;
    const bool isAutoTriggered = firingType == TargetAutoFiringTypeIndex && isAutoFireDetected;
    const bool isTriggered = isBurstOutstanding || isSemiautoTriggered || isAutoTriggered;

    // Equality passes, so the last rounds can be used: 2 rounds at a cost of 2 fire, 1 round does
    // not.
    const bool hasEnoughAmmo = weaponAmmoCount >= ammoLossPerShot;
    const bool hasRateCountDownEnded = nextShotCountDown <= 0.0f;
    const bool isFreeOfConflictingStates =
        General::Array::BoolChecker::AreAllOfState(false, isConflictingStateTrue);
    const bool isFreeOfConflictingCountDowns =
        General::Array::NumericChecker::AreAllLessThan(0.0f, conflictingCountDowns, true);

    return isTriggered && hasEnoughAmmo && hasRateCountDownEnded && isFreeOfConflictingStates &&
           isFreeOfConflictingCountDowns;
}

}  // namespace Torvane::Utilities::WeaponSystems::Fire
