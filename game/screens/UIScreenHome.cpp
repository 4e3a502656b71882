#include "game/screens/UIScreenHome.h"

#include <algorithm>
#include <string>

#include "framework/data/DataManager.h"
#include "framework/util/ClampCast.h"

void UIScreenHome::UpdateMoney() {
    if (txtMoney) {
        txtMoney->SetText(std::to_string(DataManager::Instance().GetMoney()));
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
