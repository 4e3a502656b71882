#pragma once
// Reads the weapon catalogue (assets/weapons.json) into the records DataManager is given:
//
//     { "weapons": [ { "class": "Glock", "ID": 1, "name": "Glock", "prefab": "Weapon_Glock",
//                      "prefabCase": "Case_Glock", "fireStyle": "Non_Auto",
//                      "weaponType": "Pistol", "avatar": "Icon_Glock",
//                      "stats": { "accuracy": 55, "magazine": 17, "damage": 30,
//                                 "fireRate": 60, "stability": 70 },
//                      "price": 0 }, ... ] }
//
// Every field is required. "class" names one of the gun classes (WeaponClasses.h); fireStyle and
// weaponType are names of their enums; the stats are 0 to 100; name, prefab, prefabCase and avatar
// are not empty. prefab and prefabCase name templates and avatar a sprite; they are looked up only
// when used (WeaponSO::GetPrefab), so a template that is not registered yet is no load error. The
// catalogue as a whole needs unique ids, at least two guns and at least one gun priced 0 or less
// (the guns a new player owns). Every problem is logged at error level and returned with the
// file, the field and the reason; a catalogue with any problem is not returned.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/assets/AssetResult.h"
#include "framework/data/WeaponSO.h"

namespace content {

// The records in catalogue order.
using WeaponCatalogue = std::vector<std::shared_ptr<WeaponSO>>;

// The shipped catalogue.
std::filesystem::path WeaponCataloguePath();

AssetResult<WeaponCatalogue> LoadWeaponCatalogue(
    const std::filesystem::path& file = WeaponCataloguePath());
// The same from text in memory; `fileName` names it in problems.
AssetResult<WeaponCatalogue> ParseWeaponCatalogue(std::string_view text, std::string fileName);

}  // namespace content
