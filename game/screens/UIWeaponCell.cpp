#include "game/screens/UIWeaponCell.h"

void UIWeaponCell::BindData(std::int32_t id) {
    ID = id;
}
void UIWeaponCell::Reload() {
    BindData(ID);
}
void UIWeaponCell::OnClick_Equip() {}
void UIWeaponCell::OnClick_Buy() {}
