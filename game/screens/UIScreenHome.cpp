/*
 * Derives the name label, ammo counter and equip button from one browsed gun id, currentID. OnShow
 * sets that id back to the equipped gun, while ChangeWeapon hands it to the gun stand and then
 * refreshes the labels from the record found under it. In this screen only the equip callback
 * writes the browsed id to DataManager as the equipped one, so paging alone leaves the player's
 * choice as it was. Buttons with an ad either carry on at once beside it or put their work in a
 * callback tied to the screen's lifetime.
 */
#include "game/screens/UIScreenHome.h"

#include <algorithm>
#include <functional>
#include <string>

#include "engine/core/WhileAlive.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "framework/data/DataManager.h"
#include "framework/ui/UIManager.h"
#include "framework/util/ClampCast.h"
#include "game/app/AdRequests.h"
#include "game/screens/Shown.h"
#include "game/screens/UIScreenGameMode.h"
#include "game/screens/UIScreenSettings.h"
#include "game/screens/UIScreenShop.h"
#include "game/showcase/MouseDragRotate.h"
#include "game/showcase/WeaponManager.h"

namespace {}  // namespace

// --- Screen hooks --------------------------------------------------------------------------------

void UIScreenHome::OnInit() {
    isInventoryShown = false;
}

void UIScreenHome::OnShow() {
    // The two cameras are switched as a pair; UIScreenShop::OnShow sets them the other way round,
    // so coming back from the shop needs no camera work there.
    SetShown(weaponCamera, true);
    SetShown(shopCamera, false);
    UpdateMoney();
    DataManager& data = DataManager::Instance();
    const std::int32_t equipped = data.GetEquippedWeaponID();
    // The stand is refilled only when another gun was left on it. Before the first show currentID
    // is -1, so any other equipped id spawns its model here.
    if (currentID != equipped) {
        // Set first: the stand's refill of the counter reads the gun shown here.
        currentID = equipped;
        WeaponManager::Instance().SpawnWeapon(currentID, true);
    }
    // Runs outside the test above because the same gun may still have a partly used counter to
    // refill.
    UpdateInfo(CurrentWpSO());
    data.currentID = equipped;
    UpdateEquip();
    UpdateAmmo();
}

// --- Called from outside -------------------------------------------------------------------------

void UIScreenHome::UpdateMoney() {
    if (tmpMoney) {
        tmpMoney->SetText(std::to_string(DataManager::Instance().GetMoney()));
    }
}

void UIScreenHome::UpdateAmmo() {
    const WeaponSO* config = CurrentWpSO();
    // Both numbers come from one value, so a refill always shows a full magazine: a stat of 30
    // gives "30/30", and three MinusAmmo calls then give "27/30".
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

void UIScreenHome::UpdateInfo(const WeaponSO* config) {
    if (tmpName) {
        tmpName->SetText(config != nullptr ? config->name : std::string());
    }
    // The counter is filled from currentID, not from `config`, so a caller must set currentID
    // first and pass the record that belongs to it, or name and rounds would describe different
    // guns.
    UpdateAmmo();
}

void UIScreenHome::SetBtnTry(bool isOn) {
    engine::GameObject* button = btnTry.Get();
    if (button == nullptr) {
        return;
    }
    button->SetActive(isOn);
    if (isOn) {
        engine::Tweens::PunchScale(button->GetTransform(), glm::vec3(kTryPunch), kTryPunchSeconds,
                                   kTryPunchVibrato, 1.0f);
    }
}

WeaponSO* UIScreenHome::CurrentWpSO() const {
    return DataManager::Instance().GetWeaponConfig(currentID);
}

// Nothing watches the two ids compared here, so this has to be called after either of them
// changes, as OnShow, ChangeWeapon and the equip callback do.
void UIScreenHome::UpdateEquip() {
    if (engine::Button* button = btnEquip.Get()) {
        button->interactable = currentID != DataManager::Instance().GetEquippedWeaponID();
    }
}

// --- Bound in the scene data ---------------------------------------------------------------------

void UIScreenHome::OnClick_BtnShop() {
    UIManager::Instance().ShowScreen<UIScreenShop>();
}

void UIScreenHome::OnClick_BtnPlay() {
    // The mode select does not wait for the ad.
    AdRequests::Interstitial("Click Play", [] {});
    UIManager::Instance().ShowScreen<UIScreenGameMode>();
}

void UIScreenHome::OnClick_BtnResetView() {
    AdRequests::Interstitial(
        "reset_view", engine::WhileAlive<UIScreenHome>(
                          *this, [](UIScreenHome&) { MouseDragRotate::Instance().Reset(); }));
}

void UIScreenHome::OnClick_BtnInfo() {
    isInventoryShown = !isInventoryShown;
    if (engine::Transform* arrow = arrowTF.Get()) {
        arrow->SetLocalScale({1.0f, isInventoryShown ? -1.0f : 1.0f, 1.0f});
    }
    engine::RectTransform* drawer = inventoryRtf.Get();
    if (drawer == nullptr) {
        return;
    }
    // A press mid-slide turns the drawer round from where it is.
    engine::Tweens::Kill(drawer);
    // The slide takes the same time whatever distance is left: the full way is 230 units, and a
    // press halfway back still uses the whole kDrawerSeconds.
    engine::UiTweens::AnchoredY(drawer, isInventoryShown ? kDrawerOpenY : kDrawerClosedY,
                                kDrawerSeconds);
}

void UIScreenHome::OnClick_BtnSettings() {
    UIManager::Instance().ShowScreen<UIScreenSettings>();
}

void UIScreenHome::OnClick_BtnNextWeapon() {
    ChangeWeapon(true);
}

void UIScreenHome::OnClick_BtnBackWeapon() {
    ChangeWeapon(false);
}

void UIScreenHome::ChangeWeapon(bool next) {
    DataManager& data = DataManager::Instance();
    data.currentID = data.GetEquippedWeaponID();
    // Every third change of this screen's life, either way, asks for an interstitial; the
    // change itself does not wait for it.
    if (changeCount++ == kChangesPerAd - 1) {
        AdRequests::Interstitial("change_three_times", [] {});
    }
    // Brings the counter back to 0 after the third change. Starting from 0, the test above sees 0,
    // 1, 2 and matches on the 2; the increment makes that 3, and 3 % 3 is 0.
    changeCount %= kChangesPerAd;
    WeaponManager& stand = WeaponManager::Instance();
    if (next) {
        stand.NextWeapon(currentID);
    } else {
        stand.BackWeapon(currentID);
    }
    // Has to follow the stand's step, since CurrentWpSO and UpdateEquip both read currentID.
    UpdateInfo(CurrentWpSO());
    UpdateEquip();
}

void UIScreenHome::OnClick_BtnEquip() {
    // No ownership test: any gun shown here may be equipped for a reward.
    AdRequests::Rewarded("equip_gun_home",
                         engine::WhileAlive<UIScreenHome>(*this, [](UIScreenHome& home) {
                             // The id is read when the reward arrives, not when the button was
                             // pressed, so the gun equipped is the one on show at that moment.
                             DataManager::Instance().SetEquippedWeaponID(home.currentID);
                             home.UpdateEquip();
                         }));
}

void UIScreenHome::OnClick_BtnChangeView() {
    if (views.empty()) {
        return;  // a scene without views has nothing to cycle
    }
    // Steps before it turns, so the first press goes to views[1]; with three views the index runs
    // 1, 2, 0. With a single view it stays at 0.
    viewCount = (viewCount + 1) % static_cast<int>(views.size());
    if (engine::Transform* camera = weaponCameraTf.Get()) {
        engine::Tweens::LocalRotate(camera, views[viewCount], kViewSeconds,
                                    engine::Tweens::RotateMode::Shortest)
            .SetEase(engine::Ease::Linear);
    }
}
