#pragma once
// The runtime record of one carried gun. The weapon hub makes one array of them, in collection
// order, and shares that one array (by shared_ptr) with its enable, ammunition and switch
// sub-managers, so a change made through any of them is seen by all at once.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Torvane::Utilities::WeaponSystems {

struct WeaponRuntimeHandler {
    // The gun can be selected and held.
    bool IsWeaponEnabled = false;
    // Rounds in the gun's magazine, kept while it is put away.
    std::int32_t WeaponAmmoCount = 0;
    // Scaled seconds before the gun may fire again.
    float NextShotCountDown = 0.0f;

    using Array = std::vector<WeaponRuntimeHandler>;

    // Every slot becomes a fresh record (the array keeps its length).
    static void InitialiseArray(Array& array);
    // Copies of one field, in order.
    static std::vector<bool> GetIsWeaponEnabledArray(const Array& array);
    static std::vector<float> GetNextShotCountDowns(const Array& array);
    static std::vector<std::int32_t> GetWeaponAmmoCounts(const Array& array);
    // Writes values[i] into record i for every i below both lengths; empty values change nothing.
    static void SetIsWeaponEnabledArray(Array& array, const std::vector<bool>& values);
    static void SetNextShotCountDowns(Array& array, std::span<const float> values);
    static void SetWeaponAmmoCounts(Array& array, std::span<const std::int32_t> values);
};

// The one array the hub and its sub-managers share.
using SharedRuntimeHandlers = std::shared_ptr<WeaponRuntimeHandler::Array>;

// The hand-over of the enable and ammunition managers, once per hub frame: after the manager
// changed records (canCallbackBeRead, then cleared) the hub's reference becomes the manager's;
// otherwise the manager takes the hub's. Both name one array, so this only keeps them equal.
void HandOverRuntimeHandlers(SharedRuntimeHandlers& hubHandlers,
                             SharedRuntimeHandlers& managerHandlers, bool& canCallbackBeRead);

}  // namespace Torvane::Utilities::WeaponSystems
