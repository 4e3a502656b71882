#pragma once
// One kind of ammunition: the start size of the reserve that every gun using it shares. Reserves
// are keyed by the asset's name (GetName()), so two assets with one name share one reserve.
// Configuration asset: read-only while the game runs, shared (std::make_shared).

#include <cstdint>
#include <string>

#include "framework/data/CustomScriptableObject.h"

namespace Torvane::Scripts {

class Ammo final : public CustomScriptableObject {
public:
    ENGINE_TYPE_NAME("Torvane.Scripts.Ammo")

    // Named "New Ammo", as a fresh asset is.
    Ammo();

    // Rounds in the reserve at the start.
    std::int32_t StartAmount = 10;
    // Resource name of the sprite shown for this ammunition.
    std::string AmmoIcon;
};

}  // namespace Torvane::Scripts
