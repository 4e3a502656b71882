#include "game/hud/IngameUIManger.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TraceBus.h"
#include "engine/core/WhileAlive.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "framework/data/DataManager.h"
#include "framework/util/ClampCast.h"
#include "game/app/AdRequests.h"
#include "game/app/GameManager.h"

namespace {

// A field the scene left unset is reported and its step skipped; see the header.
template <class T>
T* Field(const engine::Ref<T>& field, std::string_view name, const IngameUIManger& hud) {
    T* target = field.Get();
    if (target == nullptr) {
        engine::Log::Warning("IngameUIManger has no " + std::string(name), &hud);
    }
    return target;
}

// The home button's continuation. It must not need the HUD: the ad may close after the hunt's
// scene is gone. Time scale 1 first, so the home scene does not load frozen after a pause.
void BackHome() {
    engine::Time::SetTimeScale(1.0f);
    GameManager::Instance().ChangeGameMode(GameMode::SIMULATION);
}

}  // namespace

void IngameUIManger::OnStart() {
    if (engine::GameObject* panel = Field(pause, "pause", *this)) {
        panel->SetActive(false);
    }
    currentMoney = 0;
    UpdateUI(0);

    if (const WeaponSO* gun = DataManager::Instance().GetEquippedWeaponConfig()) {
        cacheAmmo = ClampCast<std::int32_t>(gun->stats.magazine);
    } else {
        engine::Log::Warning("IngameUIManger: no equipped gun record, the magazine reads 0", this);
        cacheAmmo = 0;
    }
    UpdateAmmo(cacheAmmo);

    const GameMode mode = GameManager::Instance().CurrentMode();
    if (engine::GameObject* group = Field(timeAttackModeGroup, "timeAttackModeGroup", *this)) {
        group->SetActive(mode == GameMode::TIME_ATTACK);
    }
    if (engine::GameObject* group = Field(surviveModeGroup, "surviveModeGroup", *this)) {
        group->SetActive(mode == GameMode::SURVIVE);
    }
}

void IngameUIManger::UpdateAmmo(int ammo) {
    if (engine::Label* label = tmpAmmo.Get()) {
        label->SetText(std::to_string(ammo) + "/" + std::to_string(cacheAmmo));
    }
}

void IngameUIManger::SetScope(bool isOn) {
    if (engine::GameObject* overlay = Field(scope, "scope", *this)) {
        overlay->SetActive(isOn);
    }
    if (engine::GameObject* camera =
            engine::GameObject::FindWithTag(engine::Camera::kMainCameraTag)) {
        if (auto* view = camera->GetComponent<engine::Camera>()) {
            view->SetFieldOfView(isOn ? kScopeFieldOfView : kNormalFieldOfView);
        }
    }
}

void IngameUIManger::UpdateUI(int addedMoney) {
    currentMoney += addedMoney;
    if (engine::Label* label = Field(tmpMoney, "tmpMoney", *this)) {
        label->SetText(std::to_string(currentMoney));
    }
}

void IngameUIManger::SetFreeze(bool isOn) {
    SlideBanner(freeze, "freeze", isOn);
}

void IngameUIManger::SetBonus(bool isOn) {
    SlideBanner(bonus, "bonus", isOn);
}

void IngameUIManger::SetFrenzy(bool isOn) {
    SlideBanner(frenzy, "frenzy", isOn);
}

void IngameUIManger::SlideBanner(const engine::Ref<engine::RectTransform>& banner,
                                 std::string_view name, bool isOn) {
    engine::TraceBus::Emit("banner", {{"name", name}, {"shown", isOn}});
    engine::RectTransform* rect = Field(banner, name, *this);
    if (rect == nullptr) {
        return;
    }
    engine::Transform* parent = rect->GetTransform()->GetParent();
    if (parent == nullptr) {
        engine::Log::Warning(
            "IngameUIManger: the " + std::string(name) + " banner has no parent object to show",
            this);
        return;
    }
    // The slide runs with the tween defaults (scaled time); a slide still running the other way
    // is left to run and is outwritten, since the later tween writes last.
    engine::UiTweens::AnchoredY(rect, isOn ? kBannerShownY : kBannerHiddenY, fadeDuration);

    engine::GameObject* holder = parent->GetGameObject();
    if (isOn) {
        // A hide still pending from an earlier off would otherwise hide the banner just shown.
        // The holder is the target of this banner's pending calls only.
        engine::Tweens::Kill(holder);
    }
    engine::Tweens::DelayedCall(
        isOn ? 0.0f : fadeDuration,
        [holder = engine::Ref<engine::GameObject>(holder), isOn] {
            if (engine::GameObject* live = holder.Get()) {
                live->SetActive(isOn);
            }
        },
        holder)
        .SetRealTime();
}

void IngameUIManger::OnClick_BtnPause() {
    AdRequests::Interstitial("pause_game",
                             engine::WhileAlive<IngameUIManger>(*this, [](IngameUIManger& hud) {
                                 if (engine::GameObject* panel = Field(hud.pause, "pause", hud)) {
                                     panel->SetActive(true);
                                 }
                                 engine::Time::SetTimeScale(0.0f);
                             }));
}

void IngameUIManger::OnClick_BtnResume() {
    if (engine::GameObject* panel = Field(pause, "pause", *this)) {
        panel->SetActive(false);
    }
    engine::Time::SetTimeScale(1.0f);
}

void IngameUIManger::OnClick_BtnSetting() {
    if (UISettingIngame* panel = Field(settingIngame, "settingIngame", *this)) {
        panel->Show();
    }
}

void IngameUIManger::OnClick_BtnHome() {
    AdRequests::Interstitial("back_home", &BackHome);
}
