#pragma once
// Reads the first-person kit's weapon assets (assets/kit_weapons.json): the ammunition kinds, one
// Torvane::Scripts::Weapon per gun, and the collection the player carries.
//
//     { "ammo": [ { "name": "9mm", "StartAmount": 120, "AmmoIcon": "Icon_Ammo_9mm" } ],
//       "weapons": [ { "name": "Glock", "ID": 1, "WeaponPrefab": "FP_Glock",
//                      "FireAudio": { "name": "Glock_Fire", "length": 0.3 },
//                      "WeaponAnimatorController": "WeaponSpace", "AmmoProperty": "9mm",
//                      "Capacity": 17, "ReloadingTypeProperty": "Full",
//                      "CrosshairColour": [1, 1, 1, 1], "PositionOffset": [0, 0, 0],
//                      "RayModeProperty": { "ImpactPrefab": "FX_Impact", "Range": 100 }, ... } ],
//       "collection": { "name": "PlayerWeapons",
//                       "WeaponDetailsList": [ { "WeaponScriptableObject": "Glock",
//                                                "IsEnabledOnStart": true,
//                                                "IsLoadedOnStart": true } ] } }
//
// Keys are the assets' field names; "name" is each asset's name and is required. A field left out
// keeps the value of a fresh asset; AmmoProperty is required and names a listed ammunition.
// Templates are looked up by name in the current runtime's resources (register them first, see
// RegisterFirstPersonTemplates), controllers among those content provides (FindAnimatorController);
// audio clips are {"name", "length" in seconds}, colours [r, g, b, a] from 0 to 1, vectors [x, y,
// z], enumerations by member name. Refused: ShotsPerSecond, SwitchingTime or AimingTransitionTime
// of 0 or less, other negative times, spreads, damage and counts, Capacity, AmmoLossPerShot,
// ShotsPerBurst or AmmoAddedPerReload below 1 (a reload step of 0 rounds would never end), an
// ejection trajectory of no direction, a gun or ammunition name used twice, a collection entry
// naming no listed gun, an empty collection, and a key that is no field of its asset (a misspelt
// key would otherwise read as left out; FirstPersonLayerName is not authored either). A problem
// inside a gun names that gun in its reason. Ids and capacities are not checked against the weapon
// catalogue. Every problem is logged at error level and returned with the file, the field and the
// reason; assets with any problem are not returned.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/assets/AssetResult.h"
#include "kit/scripts/Ammo.h"
#include "kit/scripts/Weapon.h"
#include "kit/scripts/WeaponCollection.h"

namespace content {

struct KitWeapons {
    // In file order.
    std::vector<std::shared_ptr<Torvane::Scripts::Ammo>> ammo;
    // In file order, which the shipped file keeps to the catalogue's.
    std::vector<std::shared_ptr<Torvane::Scripts::Weapon>> weapons;
    // What the player carries.
    std::shared_ptr<Torvane::Scripts::WeaponCollection> collection;

    // By asset name; nullptr when none has it.
    std::shared_ptr<Torvane::Scripts::Weapon> FindWeapon(std::string_view name) const;
    std::shared_ptr<Torvane::Scripts::Ammo> FindAmmo(std::string_view name) const;
};

// The shipped kit weapons.
std::filesystem::path KitWeaponsPath();

// Needs a current runtime holding the templates the file names.
AssetResult<KitWeapons> LoadKitWeapons(const std::filesystem::path& file = KitWeaponsPath());
// The same from text in memory; `fileName` names it in problems.
AssetResult<KitWeapons> ParseKitWeapons(std::string_view text, std::string fileName);

}  // namespace content
