#include "game/screens/UIPopupWeaponNotValid.h"

void UIPopupWeaponNotValid::SetId(std::int32_t id) {
    weaponID = id;
}
void UIPopupWeaponNotValid::OnClick_BtnBack() {}
void UIPopupWeaponNotValid::OnClick_Buy() {}
void UIPopupWeaponNotValid::OnClick_Try() {}
