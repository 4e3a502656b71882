#pragma once
// Which carried guns may be selected and held: the IsWeaponEnabled flags of the hub's shared
// runtime records, set from the collection at start and changed later by pick-ups.

#include <memory>

#include "kit/scripts/Weapon.h"
#include "kit/scripts/WeaponCollection.h"
#include "kit/weapon_systems/WeaponRuntimeHandler.h"

namespace Torvane::Utilities::WeaponSystems::Enable {

class Manager {
public:
    Manager(std::shared_ptr<Scripts::WeaponCollection> weaponCollection,
            SharedRuntimeHandlers weaponRuntimeHandlers);
    virtual ~Manager() = default;

    // Record i takes entry i's IsEnabledOnStart.
    void EnableWeaponsOnStart();
    // The record of the first collection entry holding targetWeapon (the same asset); a gun that
    // is in no entry throws the kit's exception and changes nothing.
    void EnableWeapon(const Scripts::Weapon& targetWeapon);
    void DisableWeapon(const Scripts::Weapon& targetWeapon);
    // By position in the collection; a position outside it throws the kit's exception.
    void EnableWeapon(int targetWeaponIndex);
    void DisableWeapon(int targetWeaponIndex);

    // The hand-over, once per hub frame: after a change made here the hub's array becomes this
    // manager's, otherwise this manager takes the hub's. Allocation-free.
    virtual void Update(SharedRuntimeHandlers& weaponRuntimeHandlers);

private:
    int IndexOf(const Scripts::Weapon& targetWeapon) const;
    void SetEnabled(int targetWeaponIndex, bool enabled);

    std::shared_ptr<Scripts::WeaponCollection> WeaponCollectionProperty;
    SharedRuntimeHandlers WeaponRuntimeHandlers;
    bool CanCallbackBeRead = false;
};

}  // namespace Torvane::Utilities::WeaponSystems::Enable
