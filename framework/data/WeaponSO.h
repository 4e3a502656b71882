#pragma once
// One gun's configuration record, authored in assets/weapons.json (see content/assets/
// WeaponCatalogueLoader.h). The id is the gun's key everywhere: save record, kit weapons, shop.
// Each gun has a class of its own (WeaponClasses.h), so its record's TypeName() names the gun.

#include <cstdint>
#include <string>

#include "engine/core/Template.h"
#include "framework/data/CustomScriptableObject.h"
#include "framework/data/FireStyle.h"
#include "framework/data/WeaponStats.h"
#include "framework/data/WeaponType.h"

class WeaponSO : public CustomScriptableObject {
public:
    ENGINE_TYPE_NAME("WeaponSO")

    // Named "BaseWeaponSO", as a record made from nothing is.
    WeaponSO();

    // Unique in the catalogue.
    std::int32_t ID = 0;
    // Display name.
    std::string name;
    // Resource names of the gun model shown in the home showcase and of its case in the shop ring.
    // They are looked up when asked for, so a record may name a template registered later.
    std::string prefab;
    std::string prefabCase;
    // Read by no code: the kit's weapon assets decide how a gun fires.
    FireStyle fireStyle = FireStyle::Auto;
    WeaponType weaponType = WeaponType::Pistol;
    // Resource name of the gun's icon sprite (engine::Image::sprite).
    std::string avatar;
    WeaponStats stats;
    // Coins; 0 or less means every new player owns the gun.
    std::int32_t price = 0;

    // The template registered under `prefab` (or `prefabCase`) now; nullptr while there is none.
    // The caller decides what a missing model means where it needs one.
    engine::Template* GetPrefab() const;
    engine::Template* GetPrefabCase() const;
};
