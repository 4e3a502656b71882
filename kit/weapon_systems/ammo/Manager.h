#pragma once
// The shared ammunition reserves, one per ammunition asset name (compared ordinally), and the
// magazine fills of pick-ups and of the start.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kit/scripts/Ammo.h"
#include "kit/scripts/Weapon.h"
#include "kit/scripts/WeaponDetails.h"
#include "kit/weapon_systems/WeaponRuntimeHandler.h"

namespace Torvane::Utilities::WeaponSystems::Ammo {

class Manager {
public:
    // Ammunition asset name to reserve rounds; transparent, so a name is looked up without a copy.
    using TotalAmmoCountTable = std::map<std::string, std::int32_t, std::less<>>;

    // Keeps its own copy of the details list and of their guns, in the same order; the reserve
    // table starts empty (the hub seeds it).
    Manager(std::vector<Scripts::WeaponDetails> weaponDetailsList,
            SharedRuntimeHandlers weaponRuntimeHandlers);
    virtual ~Manager() = default;

    TotalAmmoCountTable TotalAmmoCounts;

    // Each gun enabled and loaded on start gets a full magazine (its Capacity); others keep 0.
    void ApplyWeaponsAmmoCountOnStart();
    // A pick-up of ammoCount rounds (clamped to 0..Capacity) for weapon: into weaponAmmo's
    // reserve when the gun is enabled, else as its magazine. A gun not carried, or a reserve
    // name that is not a key, throws the kit's exception and changes nothing.
    void WeaponAmmoCount(const Scripts::Weapon& weapon, std::int32_t ammoCount,
                         const Scripts::Ammo& weaponAmmo);
    // Adds to an existing reserve (saturating; below 0 becomes 0). An unknown name throws the
    // kit's exception and changes nothing.
    void IncreaseTotalAmmoCount(const Scripts::Ammo& targetAmmo, std::int32_t amountToAdd);
    // Sets the reserve, adding the name when absent; a negative amount becomes 0.
    void SetTotalAmmoCount(const Scripts::Ammo& targetAmmo, std::int32_t amount);

    // The hand-over, as the enable manager's. Allocation-free.
    virtual void Update(SharedRuntimeHandlers& weaponRuntimeHandlers);

private:
    std::vector<Scripts::WeaponDetails> WeaponDetailsList;
    std::vector<std::shared_ptr<Scripts::Weapon>> Weapons;
    SharedRuntimeHandlers WeaponRuntimeHandlers;
    bool CanCallbackBeRead = false;
};

}  // namespace Torvane::Utilities::WeaponSystems::Ammo
