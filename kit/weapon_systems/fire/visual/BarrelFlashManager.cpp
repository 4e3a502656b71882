/*
 * Spawns one parented flash per call and hands its removal to the engine's delayed destroy, so no
 * list of live flashes is kept.
 */
#include "kit/weapon_systems/fire/visual/BarrelFlashManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"

namespace Torvane::Utilities::WeaponSystems::Fire::Visual {

void BarrelFlashManager::CreateBarrelFlash(
    const engine::Ref<engine::Template>& barrelFlashPrefab,
    const engine::Ref<engine::Transform>& barrelFlashSpawn) const {
    const engine::Template* flash = barrelFlashPrefab.Get();
    if (flash == nullptr) {
        return;
    }
    // Dereferenced only after the template check, so a gun without a flash needs no spawn point
    // either.
    engine::Transform& spawn = *barrelFlashSpawn;
    const engine::Ref<engine::GameObject> copy =
        engine::Instantiate(*flash, spawn.GetPosition(), spawn.GetRotation(), &spawn);
    // Its own creation callbacks may have destroyed it already.
    if (engine::GameObject* live = copy.Get()) {
        engine::Object::Destroy(live, BarrelFlashLifetime);
    }
}

}  // namespace Torvane::Utilities::WeaponSystems::Fire::Visual
