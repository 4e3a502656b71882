#pragma once
// The home screen over the gun showcase: the coins, the shown gun's name and ammo counter, paging
// through every gun (an interstitial at every third change), equipping the shown gun for a
// rewarded ad, the camera views, the turntable reset, the info drawer, and the ways to the shop,
// the settings and the mode select.
//
// While the screen is registered with UIManager, DataManager::AddMoney calls UpdateMoney (through
// MoneyDisplay) so the balance shown changes at once. The gun browsed here is only shown: the hunt
// starts with the equipped one, so every show and every change puts DataManager's currentID back
// on the equipped id.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/MoneyDisplay.h"
#include "framework/ui/ScreenBase.h"

class WeaponSO;

class UIScreenHome : public ScreenBase, public MoneyDisplay {
public:
    ENGINE_TYPE_NAME("UIScreenHome")

    // Canvas units: the drawer's anchored y when open and closed; seconds of its slide.
    static constexpr float kDrawerOpenY = -50.0f;
    static constexpr float kDrawerClosedY = -280.0f;
    static constexpr float kDrawerSeconds = 0.1f;
    // Seconds the view change turns the showcase camera.
    static constexpr float kViewSeconds = 0.35f;
    // The try button's punch when it appears: scale added on each axis, seconds, extra swings.
    static constexpr float kTryPunch = 0.2f;
    static constexpr float kTryPunchSeconds = 0.2f;
    static constexpr int kTryPunchVibrato = 2;
    // Every this many gun changes (next and back alike) ask for an interstitial.
    static constexpr int kChangesPerAd = 3;

    // --- Editor data -----------------------------------------------------------------------------

    // The drawer that the info button slides, and its arrow (flipped while open).
    engine::Ref<engine::RectTransform> inventoryRtf;
    engine::Ref<engine::Label> tmpName;
    engine::Ref<engine::Label> tmpMoney;
    // The showcase ammo counter, "{rounds}/{magazine}".
    engine::Ref<engine::Label> tmpAmmo;
    engine::Ref<engine::Transform> arrowTF;
    engine::Ref<engine::GameObject> btnTry;
    engine::Ref<engine::Button> btnEquip;
    engine::Ref<engine::GameObject> shopCamera;
    engine::Ref<engine::GameObject> weaponCamera;
    // The transform the view button turns, and its views as local Euler angles in degrees.
    engine::Ref<engine::Transform> weaponCameraTf;
    std::vector<glm::vec3> views;

    // --- Screen hooks ----------------------------------------------------------------------------

    void OnInit() override;
    // Switches to the showcase camera and brings back the equipped gun when another was browsed.
    void OnShow() override;

    // --- Called from outside ---------------------------------------------------------------------

    // Shows DataManager's balance as a whole number; nothing without a money label.
    void UpdateMoney() override;
    // Refills the counter to the shown gun's magazine stat, in whole rounds (0/0 without a record).
    void UpdateAmmo();
    // Counts the counter down by one round, never below 0.
    void MinusAmmo();
    // Shows the record's name (empty without one) and refills the counter.
    void UpdateInfo(const WeaponSO* config);
    // Shows or hides the try button; showing it punches its scale.
    void SetBtnTry(bool isOn);

    // The record of the gun shown (nullptr without one).
    WeaponSO* CurrentWpSO() const;
    // The weapon id shown; -1 until the first show.
    std::int32_t GetCurrentID() const { return currentID; }

    // --- Bound in the scene data -----------------------------------------------------------------

    void OnClick_BtnShop();
    // Asks for the "Click Play" interstitial and shows the mode select at once, not after it.
    void OnClick_BtnPlay();
    // Turns the turntable back once the "reset_view" interstitial is done.
    void OnClick_BtnResetView();
    // Opens or shuts the drawer over kDrawerSeconds (scaled), from wherever it is.
    void OnClick_BtnInfo();
    void OnClick_BtnSettings();
    // Show the next or previous gun; every third change asks for an interstitial.
    void OnClick_BtnNextWeapon();
    void OnClick_BtnBackWeapon();
    // Equips the shown gun once a rewarded ad pays out.
    void OnClick_BtnEquip();
    // Turns the showcase camera to the next of `views`, wrapping.
    void OnClick_BtnChangeView();

private:
    // The equip button works only while the shown gun is not the equipped one.
    void UpdateEquip();
    void ShowAmmo();
    // Shows the next (or previous) gun; the hunt still starts with the equipped one.
    void ChangeWeapon(bool next);

    bool isInventoryShown = false;
    std::int32_t currentID = -1;
    int ammo = 0;
    int totalAmmo = 0;
    int changeCount = 0;
    int viewCount = 0;
};
