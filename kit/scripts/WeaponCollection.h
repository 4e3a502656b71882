#pragma once
// The guns one character carries, in order: the order gives each gun its index in the weapon
// hub's tables, the order of switching and the selection buttons. Configuration asset (shared).

#include <vector>

#include "framework/data/CustomScriptableObject.h"
#include "kit/scripts/WeaponDetails.h"

namespace Torvane::Scripts {

class WeaponCollection final : public CustomScriptableObject {
public:
    ENGINE_TYPE_NAME("Torvane.Scripts.WeaponCollection")

    // Named "New WeaponCollection", empty, as a fresh asset is.
    WeaponCollection();

    std::vector<WeaponDetails> WeaponDetailsList;
};

}  // namespace Torvane::Scripts
