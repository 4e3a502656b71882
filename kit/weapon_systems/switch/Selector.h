#pragma once
// Chooses the gun to switch to: the next enabled gun (switch button, or the held gun disabled),
// or the gun of a selection button. Positions are those of the hub's gun list.

#include <memory>
#include <vector>

#include "kit/scripts/Weapon.h"
#include "kit/weapon_systems/WeaponRuntimeHandler.h"
#include "kit/weapon_systems/input/Manager.h"

namespace Torvane::Utilities::WeaponSystems::Switch {

class Selector {
public:
    // The input manager is the hub's and outlives the selector.
    Selector(std::vector<std::shared_ptr<Scripts::Weapon>> weapons,
             SharedRuntimeHandlers weaponRuntimeHandlers, Input::Manager& inputManager);

    // Position of the gun held or being switched to.
    int CurrentIndex() const { return CurrentIndex_; }

    std::vector<std::shared_ptr<Scripts::Weapon>> Weapons;
    SharedRuntimeHandlers WeaponRuntimeHandlers;
    Input::Manager* InputManager;

    // Nothing while a switch runs. Else, with the held gun disabled or the switch button down
    // (and another gun enabled), the next enabled gun; else the selected gun, if any; then
    // nextWeapon is that gun and isSwitching is set.
    void Update(std::shared_ptr<Scripts::Weapon>& nextWeapon, bool& isSwitching,
                bool isCurrentWeaponDisabled);

    // Throws "At least one weapon must be enabled." first when none is; then walks forward from
    // CurrentIndex (wrapping) to the first enabled gun, stores and returns its position.
    int NextWeaponIndex();
    // The first selection flag set (looking at most at as many flags as guns) gives its position
    // and stores it, unless that gun is disabled or already current; -1 otherwise.
    int NextSelectedWeaponIndex();
    // More than one gun enabled: true; exactly one: false; none: throws the kit's exception.
    bool IsAnotherWeaponsEnabled() const;
    // As NextWeaponIndex; nothing calls it.
    int StartWeaponIndex();

private:
    friend class Manager;

    int WalkToEnabled();

    int CurrentIndex_ = 0;
};

}  // namespace Torvane::Utilities::WeaponSystems::Switch
