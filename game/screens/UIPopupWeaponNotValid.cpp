/*
 * Binds a popup to one gun id and routes its buttons. Back restores the equipped gun, buy does the
 * same and then opens the shop at the bound gun, and try only closes the popup.
 */
#include "game/screens/UIPopupWeaponNotValid.h"

#include <string>

#include "engine/core/Errors.h"
#include "framework/data/DataManager.h"
#include "framework/ui/UIManager.h"
#include "game/screens/ShopOpening.h"
#include "game/screens/UIScreenHome.h"
#include "game/showcase/WeaponManager.h"

void UIPopupWeaponNotValid::SetId(std::int32_t id) {
    const WeaponSO* record = DataManager::Instance().GetWeaponConfig(id);
    // Thrown before weaponID is written, so an unknown id leaves the previous binding and labels
    // as they were.
    if (record == nullptr) {
        throw engine::ArgumentError("UIPopupWeaponNotValid::SetId: no gun has the id " +
                                    std::to_string(id));
    }
    weaponID = id;
    if (engine::Label* label = tmpName.Get()) {
        label->SetText("You haven't have this " + record->name +
                       " yet.\nDo you want to buy or try it?");
    }
    if (engine::Label* label = tmpPrice.Get()) {
        label->SetText(std::to_string(record->price));
    }
}

void UIPopupWeaponNotValid::OnClick_BtnBack() {
    Hide();
    const DataManager& data = DataManager::Instance();
    const std::int32_t equipped = data.GetEquippedWeaponID();
    WeaponManager::Instance().SpawnWeapon(equipped, true);
    // The showcase is restored even when there is no home screen to update.
    if (auto* home = UIManager::Instance().GetScreen<UIScreenHome>()) {
        home->UpdateInfo(data.GetWeaponConfig(equipped));
    }
}

void UIPopupWeaponNotValid::OnClick_Buy() {
    // Read first: going back may run code that binds the popup anew.
    const std::int32_t id = weaponID;
    // Going back comes first, so the shop is the last screen action and its turn is the last one
    // requested.
    OnClick_BtnBack();
    OpenShopAtWeapon(id, kRotateDelaySeconds);
}

void UIPopupWeaponNotValid::OnClick_Try() {
    Hide();
}
