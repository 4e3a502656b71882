/*
 * Sets the enabled flags of the shared runtime records, addressed by gun asset or by position.
 * Both forms of EnableWeapon and DisableWeapon end in SetEnabled, which checks the bounds and
 * marks the change for the next Update. A gun's index in the collection is also used as its index
 * in the array, so the two must keep the same order.
 */
#include "kit/weapon_systems/enable/Manager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "kit/general/console/Logger.h"

namespace Torvane::Utilities::WeaponSystems::Enable {

Manager::Manager(std::shared_ptr<Scripts::WeaponCollection> weaponCollection,
                 SharedRuntimeHandlers weaponRuntimeHandlers)
    : WeaponCollectionProperty(std::move(weaponCollection)),
      WeaponRuntimeHandlers(std::move(weaponRuntimeHandlers)) {}

void Manager::EnableWeaponsOnStart() {
    const auto& details = WeaponCollectionProperty->WeaponDetailsList;
    auto& records = *WeaponRuntimeHandlers;
    // The shorter length wins, so records without a collection entry keep the flag they had.
    const std::size_t count = std::min(details.size(), records.size());
    for (std::size_t i = 0; i < count; ++i) {
        records[i].IsWeaponEnabled = details[i].IsEnabledOnStart;
    }
    CanCallbackBeRead = true;
}

void Manager::EnableWeapon(const Scripts::Weapon& targetWeapon) {
    SetEnabled(IndexOf(targetWeapon), true);
}

void Manager::DisableWeapon(const Scripts::Weapon& targetWeapon) {
    SetEnabled(IndexOf(targetWeapon), false);
}

void Manager::EnableWeapon(int targetWeaponIndex) {
    SetEnabled(targetWeaponIndex, true);
}

void Manager::DisableWeapon(int targetWeaponIndex) {
    SetEnabled(targetWeaponIndex, false);
}

void Manager::Update(SharedRuntimeHandlers& weaponRuntimeHandlers) {
    HandOverRuntimeHandlers(weaponRuntimeHandlers, WeaponRuntimeHandlers, CanCallbackBeRead);
}

int Manager::IndexOf(const Scripts::Weapon& targetWeapon) const {
    const auto& details = WeaponCollectionProperty->WeaponDetailsList;
    for (std::size_t i = 0; i < details.size(); ++i) {
        // Compares addresses, so two assets with equal names still count as different guns.
        if (details[i].WeaponScriptableObject.get() == &targetWeapon) {
            return static_cast<int>(i);
        }
    }
    General::Console::Logger::ThrowException(
        "The Weapon named '" + targetWeapon.GetName() + "' cannot be found in WeaponCollection.",
        "Ensure that all weapon that will be used in scene are assigned in the WeaponCollection.");
}

void Manager::SetEnabled(int targetWeaponIndex, bool enabled) {
    auto& records = *WeaponRuntimeHandlers;
    // With four records, index 3 is accepted, while 4 and -1 throw before anything is written.
    if (targetWeaponIndex < 0 || static_cast<std::size_t>(targetWeaponIndex) >= records.size()) {
        General::Console::Logger::ThrowException(
            "Weapon index " + std::to_string(targetWeaponIndex) +
                " is outside the WeaponCollection.",
            "Use an index below the number of weapons in the WeaponCollection.");
    }
    records[static_cast<std::size_t>(targetWeaponIndex)].IsWeaponEnabled = enabled;
    // Set after the write, so a refused index does not ask for a hand-over.
    CanCallbackBeRead = true;
}

}  // namespace Torvane::Utilities::WeaponSystems::Enable
