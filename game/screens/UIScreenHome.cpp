#include "game/screens/UIScreenHome.h"

#include <algorithm>
#include <string>

#include "framework/data/DataManager.h"
#include "framework/util/ClampCast.h"

void UIScreenHome::UpdateMoney() {
    if (tmpMoney) {
        tmpMoney->SetText(std::to_string(DataManager::Instance().GetMoney()));
    }
}

void UIScreenHome::UpdateAmmo() {
    const WeaponSO* config = DataManager::Instance().GetWeaponConfig(currentID);
    ammo = totalAmmo = config != nullptr ? ClampCast<int>(config->stats.magazine) : 0;
    ShowAmmo();
}

void UIScreenHome::MinusAmmo() {
    ammo = std::max(0, ammo - 1);
    ShowAmmo();
}

void UIScreenHome::ShowAmmo() {
    if (tmpAmmo) {
        tmpAmmo->SetText(std::to_string(ammo) + "/" + std::to_string(totalAmmo));
    }
}

void UIScreenHome::OnInit() {}
void UIScreenHome::OnShow() {}
void UIScreenHome::UpdateInfo(const WeaponSO*) {}
void UIScreenHome::SetBtnTry(bool) {}
WeaponSO* UIScreenHome::CurrentWpSO() const {
    return DataManager::Instance().GetWeaponConfig(currentID);
}
void UIScreenHome::OnClick_BtnShop() {}
void UIScreenHome::OnClick_BtnPlay() {}
void UIScreenHome::OnClick_BtnResetView() {}
void UIScreenHome::OnClick_BtnInfo() {}
void UIScreenHome::OnClick_BtnSettings() {}
void UIScreenHome::OnClick_BtnNextWeapon() {}
void UIScreenHome::OnClick_BtnBackWeapon() {}
void UIScreenHome::OnClick_BtnEquip() {}
void UIScreenHome::OnClick_BtnChangeView() {}
void UIScreenHome::UpdateEquip() {}
