/*
 * Moves single fields between the per-gun records and plain lists, and settles which of two record
 * arrays the hub and a sub-manager go on sharing.
 */
#include "kit/weapon_systems/WeaponRuntimeHandler.h"

#include <algorithm>

namespace Torvane::Utilities::WeaponSystems {

namespace {

// The member pointer picks the field, so one loop serves the three getters; an empty array gives
// an empty list.
template <class Value, class Field>
std::vector<Value> Copy(const WeaponRuntimeHandler::Array& array, Field field) {
    std::vector<Value> values;
    values.reserve(array.size());
    for (const WeaponRuntimeHandler& record : array) {
        values.push_back(record.*field);
    }
    return values;
}

// Stops at the shorter length: with 3 records and 2 values, the third record keeps its field, and
// surplus values are ignored.
template <class Values, class Field>
void Write(WeaponRuntimeHandler::Array& array, const Values& values, Field field) {
    const std::size_t count = std::min(array.size(), values.size());
    for (std::size_t i = 0; i < count; ++i) {
        array[i].*field = values[i];
    }
}

}  // namespace

void WeaponRuntimeHandler::InitialiseArray(Array& array) {
    // Resets in place, so the length stays and holders of the same array see the reset.
    std::fill(array.begin(), array.end(), WeaponRuntimeHandler{});
}

std::vector<bool> WeaponRuntimeHandler::GetIsWeaponEnabledArray(const Array& array) {
    return Copy<bool>(array, &WeaponRuntimeHandler::IsWeaponEnabled);
}

std::vector<float> WeaponRuntimeHandler::GetNextShotCountDowns(const Array& array) {
    return Copy<float>(array, &WeaponRuntimeHandler::NextShotCountDown);
}

std::vector<std::int32_t> WeaponRuntimeHandler::GetWeaponAmmoCounts(const Array& array) {
    return Copy<std::int32_t>(array, &WeaponRuntimeHandler::WeaponAmmoCount);
}

void WeaponRuntimeHandler::SetIsWeaponEnabledArray(Array& array, const std::vector<bool>& values) {
    Write(array, values, &WeaponRuntimeHandler::IsWeaponEnabled);
}

void WeaponRuntimeHandler::SetNextShotCountDowns(Array& array, std::span<const float> values) {
    Write(array, values, &WeaponRuntimeHandler::NextShotCountDown);
}

void WeaponRuntimeHandler::SetWeaponAmmoCounts(Array& array, std::span<const std::int32_t> values) {
    Write(array, values, &WeaponRuntimeHandler::WeaponAmmoCount);
}

// Only pointers are assigned, so both sides share one array afterwards. A set flag lets the
// manager's array win once and is then cleared; the next call, unless it is set again, gives the
// manager the hub's array.
void HandOverRuntimeHandlers(SharedRuntimeHandlers& hubHandlers,
                             SharedRuntimeHandlers& managerHandlers, bool& canCallbackBeRead) {
    if (canCallbackBeRead) {
        hubHandlers = managerHandlers;
        canCallbackBeRead = false;
    } else {
        managerHandlers = hubHandlers;
    }
}

}  // namespace Torvane::Utilities::WeaponSystems
