#pragma once
// One reserve override of a TotalAmmoManager: the ammunition and its new reserve in rounds.

#include <cstdint>
#include <memory>

#include "kit/scripts/Ammo.h"

namespace Torvane::Scripts {

struct NewTotalAmmoCount {
    std::shared_ptr<Ammo> AmmoType;
    std::int16_t Count = 0;
};

}  // namespace Torvane::Scripts
