/*
 * Turns the input flags and the enabled records into one list position, and hands the caller the
 * gun at that position with the switching flag raised. Both ways of choosing store the position at
 * the moment of choice, not when the switch completes, so the next walk starts from the gun being
 * switched to. The records and the gun list are read by the same index and must keep the same
 * order.
 */
#include "kit/weapon_systems/switch/Selector.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "kit/general/console/Logger.h"

namespace Torvane::Utilities::WeaponSystems::Switch {

Selector::Selector(std::vector<std::shared_ptr<Scripts::Weapon>> weapons,
                   SharedRuntimeHandlers weaponRuntimeHandlers, Input::Manager& inputManager)
    : Weapons(std::move(weapons)),
      WeaponRuntimeHandlers(std::move(weaponRuntimeHandlers)),
      InputManager(&inputManager) {}

void Selector::Update(std::shared_ptr<Scripts::Weapon>& nextWeapon, bool& isSwitching,
                      bool isCurrentWeaponDisabled) {
    // Presses during a switch are dropped, not queued, so the target gun and the stored position
    // stay fixed until the flag is cleared.
    if (isSwitching) {
        return;
    }
    int index = -1;
    // With a single enabled gun the switch button alone fails this test, and the selection flags
    // are still looked at in the same call.
    if (isCurrentWeaponDisabled || (InputManager->IsSwitchDetected && IsAnotherWeaponsEnabled())) {
        index = NextWeaponIndex();
    } else {
        index = NextSelectedWeaponIndex();
        if (index == -1) {
            return;
        }
    }
    nextWeapon = Weapons.at(static_cast<std::size_t>(index));
    isSwitching = true;
}

int Selector::NextWeaponIndex() {
    // Called only for its exception; the result is ignored. Without it, a walk with no enabled gun
    // would return the current position as if it were a valid choice.
    IsAnotherWeaponsEnabled();
    return WalkToEnabled();
}

int Selector::NextSelectedWeaponIndex() {
    const std::vector<bool>& flags = InputManager->IsSelectionSwitchDetectedArray;
    const std::size_t count = std::min(flags.size(), Weapons.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (!flags[i]) {
            continue;
        }
        const int position = static_cast<int>(i);
        // The first raised flag settles the result. With flags 1 and 2 both set and gun 1
        // disabled, the answer is -1 even if gun 2 is enabled.
        if (!WeaponRuntimeHandlers->at(i).IsWeaponEnabled || position == CurrentIndex_) {
            return -1;
        }
        CurrentIndex_ = position;
        return position;
    }
    return -1;
}

bool Selector::IsAnotherWeaponsEnabled() const {
    // Counted over the records themselves: the hub runs this every frame a switch button is
    // down, and a copied flag array would allocate there.
    int enabled = 0;
    for (const WeaponRuntimeHandler& record : *WeaponRuntimeHandlers) {
        enabled += record.IsWeaponEnabled ? 1 : 0;
    }
    if (enabled == 0) {
        General::Console::Logger::ThrowException(
            "At least one weapon must be enabled.",
            "Check the WeaponCollection being used and if weapons are being disabled when "
            "collecting weapon collectables.");
    }
    return enabled > 1;
}

int Selector::StartWeaponIndex() {
    IsAnotherWeaponsEnabled();
    return WalkToEnabled();
}

int Selector::WalkToEnabled() {
    // Starts one past the current gun and may come back round to it, which is the answer when
    // it is the only enabled gun.
    const int count = static_cast<int>(Weapons.size());
    for (int step = 1; step <= count; ++step) {
        // With three guns and current position 1, the steps try 2, 0 and then 1. An empty list
        // never enters the loop, so the remainder is not taken by zero.
        const int position = (CurrentIndex_ + step) % count;
        if (WeaponRuntimeHandlers->at(static_cast<std::size_t>(position)).IsWeaponEnabled) {
            CurrentIndex_ = position;
            return position;
        }
    }
    return CurrentIndex_;
}

}  // namespace Torvane::Utilities::WeaponSystems::Switch
