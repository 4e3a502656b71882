#include "game/screens/UIWeaponCell.h"

#include <string>

#include "framework/data/DataManager.h"
#include "framework/ui/UIManager.h"
#include "game/screens/ShopOpening.h"
#include "game/screens/Shown.h"
#include "game/screens/UIScreenGameMode.h"

void UIWeaponCell::BindData(std::int32_t id) {
    ID = id;
    const DataManager& data = DataManager::Instance();
    const WeaponSO* record = data.GetWeaponConfig(id);
    if (engine::Image* picture = icon.Get()) {
        picture->sprite = record != nullptr ? record->avatar : std::string();
    }
    if (engine::Label* label = tmpName.Get()) {
        label->SetText(record != nullptr ? record->name : std::string());
    }
    // A recycled row shows another gun each time, so every mark follows this gun's ownership;
    // a buy mark left over from a gun not owned would offer a gun the player has.
    const bool owned = data.IsWeaponIDValid(id);
    const bool equipped = owned && data.GetEquippedWeaponID() == id;
    SetShown(btnEquip, owned && !equipped);
    SetShown(btnEquipped, equipped);
    SetShown(btnBuy, !owned);
}

void UIWeaponCell::Reload() {
    BindData(ID);
}

void UIWeaponCell::OnClick_Equip() {
    SetShown(btnBuy, false);
    SetShown(btnEquip, false);
    SetShown(btnEquipped, true);
    DataManager::Instance().SetEquippedWeaponID(ID);
    // The row that showed the gun equipped before shows its equip mark again.
    if (auto* screen = UIManager::Instance().GetScreen<UIScreenGameMode>()) {
        screen->UpdateWeaponUI(ID);
    }
}

void UIWeaponCell::OnClick_Buy() {
    OpenShopAtWeapon(ID, kRotateDelaySeconds);
}
