/*
 * Looks after two stores of rounds: the magazine counts in the shared runtime records and the
 * reserves kept by ammunition name. Guns are matched to records by position, so the details list,
 * the gun list derived from it and the record array must stay in the same order. A pick-up ends in
 * one store or the other, depending on the gun's enabled flag.
 */
#include "kit/weapon_systems/ammo/Manager.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "kit/general/array/Converter.h"
#include "kit/general/console/Logger.h"

namespace Torvane::Utilities::WeaponSystems::Ammo {

// Weapons is built from the member, because the parameter has been moved from by then; this needs
// WeaponDetailsList to stay declared before Weapons in the class.
Manager::Manager(std::vector<Scripts::WeaponDetails> weaponDetailsList,
                 SharedRuntimeHandlers weaponRuntimeHandlers)
    : WeaponDetailsList(std::move(weaponDetailsList)),
      Weapons(General::Array::Converter::ApplyMembersToArray<std::shared_ptr<Scripts::Weapon>>(
          WeaponDetailsList)),
      WeaponRuntimeHandlers(std::move(weaponRuntimeHandlers)) {}

// Takes the start flags from the details and not from the records, so the result is the same
// before or after the enable manager's start step.
void Manager::ApplyWeaponsAmmoCountOnStart() {
    auto& records = *WeaponRuntimeHandlers;
    const std::size_t count = std::min({WeaponDetailsList.size(), Weapons.size(), records.size()});
    for (std::size_t i = 0; i < count; ++i) {
        const Scripts::WeaponDetails& details = WeaponDetailsList[i];
        if (details.IsEnabledOnStart && details.IsLoadedOnStart) {
            records[i].WeaponAmmoCount = Weapons[i]->Capacity;
        }
    }
}

void Manager::WeaponAmmoCount(const Scripts::Weapon& weapon, std::int32_t ammoCount,
                              const Scripts::Ammo& weaponAmmo) {
    auto& records = *WeaponRuntimeHandlers;
    const auto found = std::find_if(Weapons.begin(), Weapons.end(),
                                    [&](const auto& carried) { return carried.get() == &weapon; });
    // A gun found in the list may still lie beyond a shorter record array, so both conditions are
    // tested before indexing.
    const auto index = static_cast<std::size_t>(found - Weapons.begin());
    if (found == Weapons.end() || index >= records.size()) {
        General::Console::Logger::ThrowException(
            "The Weapon named '" + weapon.GetName() + "' cannot be found in WeaponCollection.",
            "Ensure that all weapon that will be used in scene are assigned in the "
            "WeaponCollection.");
    }
    // With a Capacity of 30, a pick-up of 45 counts as 30 and one of -5 as 0.
    const std::int32_t clamped = std::max(0, std::min(ammoCount, weapon.Capacity));
    if (records[index].IsWeaponEnabled) {
        IncreaseTotalAmmoCount(weaponAmmo, clamped);
    } else {
        // The magazine is replaced, not topped up.
        records[index].WeaponAmmoCount = clamped;
    }
    CanCallbackBeRead = true;
}

void Manager::IncreaseTotalAmmoCount(const Scripts::Ammo& targetAmmo, std::int32_t amountToAdd) {
    const auto found = TotalAmmoCounts.find(targetAmmo.GetName());
    if (found == TotalAmmoCounts.end()) {
        General::Console::Logger::ThrowException(
            "The Ammo named '" + targetAmmo.GetName() + "' has no reserve.",
            "Ensure that the Ammo is the AmmoProperty of a weapon in the WeaponCollection.");
    }
    // Summed in 64 bits so that 2147483647 + 10 reaches the clamp intact instead of overflowing.
    const std::int64_t sum = std::int64_t{found->second} + amountToAdd;
    found->second = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(sum, 0, std::numeric_limits<std::int32_t>::max()));
}

void Manager::SetTotalAmmoCount(const Scripts::Ammo& targetAmmo, std::int32_t amount) {
    const std::int32_t value = std::max(0, amount);
    if (const auto found = TotalAmmoCounts.find(targetAmmo.GetName());
        found != TotalAmmoCounts.end()) {
        found->second = value;
    } else {
        TotalAmmoCounts.emplace(targetAmmo.GetName(), value);
    }
}

void Manager::Update(SharedRuntimeHandlers& weaponRuntimeHandlers) {
    HandOverRuntimeHandlers(weaponRuntimeHandlers, WeaponRuntimeHandlers, CanCallbackBeRead);
}

}  // namespace Torvane::Utilities::WeaponSystems::Ammo
