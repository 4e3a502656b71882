#pragma once
// The muzzle flash of a shot: a copy of the gun's flash template under the barrel-flash point, so
// it moves with the gun, gone after BarrelFlashLifetime.

#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"

namespace Torvane::Utilities::WeaponSystems::Fire::Visual {

class BarrelFlashManager {
public:
    // Scaled seconds a flash lives.
    float BarrelFlashLifetime = 0.5f;

    // Nothing for an unset template; a missing spawn raises NullReferenceError.
    void CreateBarrelFlash(const engine::Ref<engine::Template>& barrelFlashPrefab,
                           const engine::Ref<engine::Transform>& barrelFlashSpawn) const;
};

}  // namespace Torvane::Utilities::WeaponSystems::Fire::Visual
