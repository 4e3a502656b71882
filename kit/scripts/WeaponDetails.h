#pragma once
// One entry of a weapon collection: a gun and whether it starts usable and loaded.

#include <memory>

#include "kit/general/array/IMemberAccessibleToArray.h"
#include "kit/scripts/Weapon.h"

namespace Torvane::Scripts {

struct WeaponDetails final
    : public Utilities::General::Array::IMemberAccessibleToArray<std::shared_ptr<Weapon>> {
    std::shared_ptr<Weapon> WeaponScriptableObject;
    bool IsEnabledOnStart = false;
    // A full magazine at the start; only for a gun that is also enabled on start.
    bool IsLoadedOnStart = false;

    std::shared_ptr<Weapon> GetMemberForArray() const override { return WeaponScriptableObject; }
};

}  // namespace Torvane::Scripts
