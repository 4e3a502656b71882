/*
 * Gives new records a default name and looks their models up by resource name on each call,
 * keeping no pointer.
 */
#include "framework/data/WeaponSO.h"

#include "engine/core/Resources.h"

WeaponSO::WeaponSO() {
    SetName("BaseWeaponSO");
}

engine::Template* WeaponSO::GetPrefab() const {
    return engine::Resources::Load(prefab);
}

engine::Template* WeaponSO::GetPrefabCase() const {
    return engine::Resources::Load(prefabCase);
}
