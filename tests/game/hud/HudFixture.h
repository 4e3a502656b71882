#pragma once
// Shared fixture for the hunt's HUD: the managers' fixture (runtime at 60 Hz, log capture, data
// folder) with a progress manager whose equipped gun has a 30-round magazine stat, the ad front
// (no ad is ever shown, so the gate lets every button through at once), the game manager in the
// mode under test, and a HUD wired as the hunting scene wires it: labels, pause panel, scope,
// the two mode groups, the three banners each in a holder of its own, the settings panel with its
// canvas group, sliders and toggle, and the time-attack end panel. The trace's "banner" and
// "ad_call" events are collected.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TraceBus.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/app/GameManager.h"
#include "game/hud/IngameUIManger.h"
#include "game/hud/UISettingIngame.h"
#include "game/hunt/UIScreenEndGame.h"
#include "services/ads/AdsManager.h"
#include "tests/framework/data/ManagerFixture.h"

namespace hudtest {

using engine::GameObject;

inline constexpr float kMagazineStat = 30.0f;

class HudTest : public frameworktest::ManagerTest {
protected:
    HudTest() {
        auto catalogue = frameworktest::NumberedCatalogue(2);
        for (const auto& record : catalogue) {
            record->stats.magazine = kMagazineStat;
        }
        data = &AddDataManager(std::move(catalogue));
        data->InitData();
        GameObject::Create("Services")->AddComponent<AdsManager>();
        game = GameObject::Create("Game")->AddComponent<GameManager>();
        listener_ = engine::TraceBus::AddListener(
            [this](std::string_view event, const nlohmann::json& fields) {
                if (event == "banner") {
                    banners.push_back(fields);
                } else if (event == "ad_call") {
                    adCalls.push_back(fields);
                }
            });
    }
    ~HudTest() override {
        engine::TraceBus::RemoveListener(listener_);
        engine::Time::SetTimeScale(1.0f);
    }

    // The HUD of a hunt in `mode`, built and started.
    void BuildHud(GameMode mode = GameMode::PRACTICE) {
        game->SetCurrentMode(mode);
        GameObject* canvas = GameObject::Create("HUD");
        engine::RectTransform::Of(*canvas);
        hud = canvas->AddComponent<IngameUIManger>();
        hud->tmpMoney = Widget<engine::Label>(*canvas, "Money");
        hud->tmpAmmo = Widget<engine::Label>(*canvas, "Ammo");
        hud->pause = Child(*canvas, "Pause");
        hud->scope = Child(*canvas, "Scope");
        hud->timeAttackModeGroup = Child(*canvas, "TimeAttackGroup");
        hud->surviveModeGroup = Child(*canvas, "SurviveGroup");
        hud->freeze = Banner(*canvas, "Freeze");
        hud->frenzy = Banner(*canvas, "Frenzy");
        hud->bonus = Banner(*canvas, "Bonus");

        GameObject* panel = Child(*canvas, "SettingIngame");
        settings = panel->AddComponent<UISettingIngame>();
        settings->cvg = panel->AddComponent<engine::CanvasGroup>();
        settings->music = Widget<engine::Slider>(*panel, "Music");
        settings->sound = Widget<engine::Slider>(*panel, "Sound");
        settings->haptic = Widget<engine::Toggle>(*panel, "Haptic");
        hud->settingIngame = settings;

        GameObject* end = Child(*canvas, "EndGame");
        endPanel = end->AddComponent<UIScreenEndGame>();
        endPanel->cvg = end->AddComponent<engine::CanvasGroup>();
        endPanel->tmpDuckKills = Widget<engine::Label>(*end, "Kills");
        endPanel->tmpCoin = Widget<engine::Label>(*end, "Coins");
        hud->screenEndGame = endPanel;
        Step();  // the starts
    }

    static GameObject* Child(GameObject& parent, const char* name) {
        GameObject* child = GameObject::Create(name);
        engine::RectTransform::Of(*child);
        child->GetTransform()->SetParent(parent.GetTransform(), false);
        return child;
    }
    template <class T>
    static T* Widget(GameObject& parent, const char* name) {
        return Child(parent, name)->AddComponent<T>();
    }
    // A banner resting out of sight in a hidden holder of its own, as the scene lays it out.
    static engine::RectTransform* Banner(GameObject& parent, const std::string& name) {
        GameObject* holder = Child(parent, (name + "Holder").c_str());
        holder->SetActive(false);
        engine::RectTransform& rect = engine::RectTransform::Of(*Child(*holder, name.c_str()));
        rect.SetAnchoredPosition({0.0f, IngameUIManger::kBannerHiddenY});
        return &rect;
    }
    static GameObject* Holder(const engine::Ref<engine::RectTransform>& banner) {
        return banner->GetTransform()->GetParent()->GetGameObject();
    }
    static float Y(const engine::Ref<engine::RectTransform>& banner) {
        return banner->GetAnchoredPosition().y;
    }

    DataManager* data = nullptr;
    GameManager* game = nullptr;
    IngameUIManger* hud = nullptr;
    UISettingIngame* settings = nullptr;
    UIScreenEndGame* endPanel = nullptr;
    std::vector<nlohmann::json> banners;
    std::vector<nlohmann::json> adCalls;

private:
    int listener_ = 0;
};

}  // namespace hudtest
