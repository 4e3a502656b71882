#pragma once
// Templates of the home scene's menus.
//  - "UI_WeaponCell": one row of the mode screen's gun list (UIWeaponCell), made by the list's
//    scroll view for each row it shows: the gun's picture "Icon" and "Name", and on the right its
//    buttons "Buy" (the shop, turned to this gun), "Equip" and the mark "Equipped". Equip and
//    Equipped lie over Buy, so an owned gun's row shows the one of them that its ownership turns
//    on and a gun not owned shows Buy. "Try" is there, hidden: nothing offers a try from the list.

namespace content {

inline constexpr const char* kWeaponCellTemplate = "UI_WeaponCell";

void RegisterMenuTemplates();

}  // namespace content
