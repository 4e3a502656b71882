#pragma once
// The hunt's HUD (the class name is spelt so): this hunt's coins, the ammo counter, the sniper
// scope, a sliding banner per running special-duck effect, pause and resume, the in-game settings
// panel, the way home, and the time-attack and survive widget groups. It lives with its hunting
// scene; the weapon kit reaches it through its hook, the game through Instance().
//
// Every operation tolerates missing scene fields (a temporary instance made by Instance() after the
// hunt's scene is gone has none): the step that needs the field is skipped with a warning, never
// an exception, so a caller's own steps after the call still run. The ammo counter alone is
// skipped silently, since the kit calls it at every shot.

#include <cstdint>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/singletons/MonoSingleton.h"
#include "game/hud/UISettingIngame.h"
#include "kit/hooks/IngameUIHook.h"

class UIScreenEndGame;

class IngameUIManger : public MonoSingleton<IngameUIManger>, public IngameUIHook {
public:
    ENGINE_TYPE_NAME("IngameUIManger")

    // Anchored y of a banner in place (shown) and out of sight above it (hidden).
    static constexpr float kBannerShownY = 0.0f;
    static constexpr float kBannerHiddenY = 150.0f;
    // The sniper scope's field of view and the normal one, degrees.
    static constexpr float kScopeFieldOfView = 30.0f;
    static constexpr float kNormalFieldOfView = 60.0f;

    // --- Set in the scene ------------------------------------------------------------------------

    // Coins earned in this hunt.
    engine::Ref<engine::Label> tmpMoney;
    // "{magazine count}/{equipped gun's magazine stat}".
    engine::Ref<engine::Label> tmpAmmo;
    // The pause panel.
    engine::Ref<engine::GameObject> pause;
    engine::Ref<UISettingIngame> settingIngame;
    // The sniper scope overlay.
    engine::Ref<engine::GameObject> scope;
    // Widgets shown only in a time-attack round, and only in survive mode.
    engine::Ref<engine::GameObject> timeAttackModeGroup;
    engine::Ref<engine::GameObject> surviveModeGroup;
    // The banners of the slow, replication and bonus effects. Each sits in a parent object of its
    // own, which is what gets shown and hidden.
    engine::Ref<engine::RectTransform> freeze;
    engine::Ref<engine::RectTransform> frenzy;
    engine::Ref<engine::RectTransform> bonus;
    // The time-attack round's end panel.
    engine::Ref<UIScreenEndGame> screenEndGame;

    // --- The weapon kit's hooks ------------------------------------------------------------------

    // "{ammo}/{cacheAmmo}" on the ammo counter; nothing without one.
    void UpdateAmmo(int ammo) override;
    // The scope overlay shown or hidden; the camera of the first object tagged "MainCamera", if
    // it has one, narrows to 30 degrees while on and returns to 60.
    void SetScope(bool isOn) override;

    // --- The game's hooks ------------------------------------------------------------------------

    // Adds the coins of a kill to this hunt's counter and shows the new total.
    void UpdateUI(int addedMoney);
    // The slow, bonus and replication banners. On: the parent is shown at once and the banner
    // slides to y 0; any hide still pending from an earlier off is cancelled. Off: the banner
    // slides to y 150 and its parent is hidden when the slide has had its time. The slide takes
    // 0.25 s of scaled time; the hide waits 0.25 s of real time, so it also happens while paused.
    void SetFreeze(bool isOn);
    void SetBonus(bool isOn);
    void SetFrenzy(bool isOn);

    // --- Buttons (bound in the scene) ------------------------------------------------------------

    // Through the interstitial gate ("pause_game"); when it lets the game go on, the pause panel
    // shows and the time scale becomes 0. The game runs on until then.
    void OnClick_BtnPause();
    // Hides the pause panel and sets the time scale to 1; no ad.
    void OnClick_BtnResume();
    // Opens the in-game settings panel.
    void OnClick_BtnSetting();
    // Through the interstitial gate ("back_home"); then the time scale becomes 1 and the game goes
    // back to the home scene (SIMULATION). The continuation holds nothing of the HUD.
    void OnClick_BtnHome();

protected:
    // Pause panel hidden, coins 0, a full magazine of the equipped gun on the ammo counter, the
    // mode's widget group shown, the end panel hidden.
    void OnStart() override;

private:
    void SlideBanner(const engine::Ref<engine::RectTransform>& banner, std::string_view name,
                     bool isOn);

    // Seconds a banner's slide takes.
    float fadeDuration = 0.25f;
    // Coins shown by tmpMoney.
    int currentMoney = 0;
    // The counter's second number.
    std::int32_t cacheAmmo = 0;
};
