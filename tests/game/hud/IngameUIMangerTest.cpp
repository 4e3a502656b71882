// The hunt's HUD: what it shows when the hunt starts, the coins and ammo counters, the banners'
// slides and hides (with pause in between), the pause, resume and home buttons behind the
// interstitial gate, and a HUD whose scene fields are missing.

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "framework/pool/PrefabData.h"
#include "framework/pool/PrefabManager.h"
#include "game/app/SceneInfo.h"
#include "tests/engine/core/RuntimeFixture.h"
#include "tests/game/hud/HudFixture.h"

namespace hudtest {
namespace {

using ::testing::ElementsAre;

class IngameUIMangerTest : public HudTest {};

TEST_F(IngameUIMangerTest, AHuntStartsWithNoCoinsAFullMagazineItsModesGroupAndNoEndPanel) {
    struct Case {
        GameMode mode;
        bool timeAttackGroup;
        bool surviveGroup;
    };
    const Case cases[] = {{GameMode::PRACTICE, false, false},
                          {GameMode::TIME_ATTACK, true, false},
                          {GameMode::SURVIVE, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        BuildHud(c.mode);
        EXPECT_EQ(hud->tmpMoney->GetText(), "0");
        EXPECT_EQ(hud->tmpAmmo->GetText(), "30/30");
        EXPECT_FALSE(hud->pause->IsActiveSelf());
        EXPECT_EQ(hud->timeAttackModeGroup->IsActiveSelf(), c.timeAttackGroup);
        EXPECT_EQ(hud->surviveModeGroup->IsActiveSelf(), c.surviveGroup);
        EXPECT_EQ(endPanel->cvg->GetAlpha(), 0.0f);
        EXPECT_FALSE(endPanel->cvg->blocksRaycasts);
    }
}

TEST_F(IngameUIMangerTest, AmmoCounterShowsTheKitsCountOverTheMagazineStat) {
    BuildHud();
    hud->UpdateAmmo(9);  // the kit's first shot of a 10-round gun
    EXPECT_EQ(hud->tmpAmmo->GetText(), "9/30");

    // The stat is a fraction of a 0..100 scale in the record: the counter drops the fraction, and
    // a value no integer holds gives the nearest end (or 0 for NaN) instead of garbage.
    struct Case {
        float stat;
        const char* text;
    };
    const Case cases[] = {{12.9f, "12/12"},
                          {1e12f, "2147483647/2147483647"},
                          {std::numeric_limits<float>::quiet_NaN(), "0/0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        data->GetEquippedWeaponConfig()->stats.magazine = c.stat;
        BuildHud();
        EXPECT_EQ(hud->tmpAmmo->GetText(), c.text);
    }
}

TEST_F(IngameUIMangerTest, CoinsOfTheHuntAddUpAndTheNextHuntStartsAtZero) {
    BuildHud(GameMode::TIME_ATTACK);
    hud->UpdateUI(7);
    hud->UpdateUI(20);
    EXPECT_EQ(hud->tmpMoney->GetText(), "27");

    engine::Object::Destroy(hud->GetGameObject());
    Step();
    BuildHud(GameMode::TIME_ATTACK);
    EXPECT_EQ(hud->tmpMoney->GetText(), "0");
}

// The three banners behave alike; each case names the setter and its banner.
struct BannerCase {
    const char* name;
    void (*set)(IngameUIManger&, bool);
    const engine::Ref<engine::RectTransform>& (*banner)(const IngameUIManger&);
};
const BannerCase kBanners[] = {
    {"freeze", [](IngameUIManger& h, bool on) { h.SetFreeze(on); },
     [](const IngameUIManger& h) -> const engine::Ref<engine::RectTransform>& { return h.freeze; }},
    {"bonus", [](IngameUIManger& h, bool on) { h.SetBonus(on); },
     [](const IngameUIManger& h) -> const engine::Ref<engine::RectTransform>& { return h.bonus; }},
    {"frenzy", [](IngameUIManger& h, bool on) { h.SetFrenzy(on); },
     [](const IngameUIManger& h) -> const engine::Ref<engine::RectTransform>& { return h.frenzy; }},
};

TEST_F(IngameUIMangerTest, ABannerShowsAtOnceSlidesInAndOnOffSlidesOutBeforeItHides) {
    BuildHud(GameMode::TIME_ATTACK);
    for (const BannerCase& c : kBanners) {
        SCOPED_TRACE(c.name);
        const auto& banner = c.banner(*hud);
        banners.clear();

        c.set(*hud, true);
        EXPECT_TRUE(Holder(banner)->IsActiveSelf());
        Run(0.3);
        EXPECT_FLOAT_EQ(Y(banner), IngameUIManger::kBannerShownY);

        Run(15.0);  // an effect's length later
        c.set(*hud, false);
        Run(0.2);
        EXPECT_TRUE(Holder(banner)->IsActiveSelf()) << "hidden before its slide ended";
        EXPECT_GT(Y(banner), IngameUIManger::kBannerShownY);
        Run(0.1);
        EXPECT_FALSE(Holder(banner)->IsActiveSelf());
        EXPECT_FLOAT_EQ(Y(banner), IngameUIManger::kBannerHiddenY);

        EXPECT_THAT(banners, ElementsAre(nlohmann::json{{"name", c.name}, {"shown", true}},
                                         nlohmann::json{{"name", c.name}, {"shown", false}}));
    }
}

TEST_F(IngameUIMangerTest, ABannerShownAgainBeforeItsHideStaysShown) {
    BuildHud(GameMode::TIME_ATTACK);
    for (const BannerCase& c : kBanners) {
        SCOPED_TRACE(c.name);
        const auto& banner = c.banner(*hud);
        c.set(*hud, true);
        Run(1.0);
        c.set(*hud, false);
        Run(0.1);
        c.set(*hud, true);  // the next effect of the kind, while the last one's hide waits
        Run(1.0);
        EXPECT_TRUE(Holder(banner)->IsActiveSelf());
        EXPECT_FLOAT_EQ(Y(banner), IngameUIManger::kBannerShownY);
    }
}

TEST_F(IngameUIMangerTest, ABannerSwitchedOffWhilePausedHidesInRealTimeAndSlidesOnResume) {
    BuildHud(GameMode::TIME_ATTACK);
    hud->SetBonus(true);
    Run(0.5);
    engine::Time::SetTimeScale(0.0f);
    hud->SetBonus(false);
    Run(0.3);
    EXPECT_FALSE(Holder(hud->bonus)->IsActiveSelf());
    EXPECT_FLOAT_EQ(Y(hud->bonus), IngameUIManger::kBannerShownY) << "the slide runs in game time";

    engine::Time::SetTimeScale(1.0f);
    Run(0.3);
    EXPECT_FLOAT_EQ(Y(hud->bonus), IngameUIManger::kBannerHiddenY);
}

TEST_F(IngameUIMangerTest, PauseGoesThroughTheGateAndResumeLetsTheGameRunAgain) {
    BuildHud();
    hud->OnClick_BtnPause();
    EXPECT_THAT(adCalls, ElementsAre(nlohmann::json{{"kind", "interstitial"},
                                                    {"placement", "pause_game"},
                                                    {"ignore_ads_interval", false}}));
    // No ad is shown, so the game pauses at once.
    EXPECT_TRUE(hud->pause->IsActiveSelf());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    const double frozen = engine::Time::CurrentTime();
    Run(1.0);
    EXPECT_EQ(engine::Time::CurrentTime(), frozen);

    hud->OnClick_BtnResume();
    EXPECT_FALSE(hud->pause->IsActiveSelf());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(adCalls.size(), 1u) << "resume shows no ad";
    Run(1.0);
    EXPECT_GT(engine::Time::CurrentTime(), frozen);
}

TEST_F(IngameUIMangerTest, HomeWhilePausedRunsAtFullSpeedBeforeTheModeChanges) {
    // A pooled copy in use: the mode change gives it back first thing, and it notes the time
    // scale it sees then.
    float scaleAtModeChange = -1.0f;
    engine::Resources::Register("Test_Probe", [&scaleAtModeChange](GameObject& root) {
        auto* probe = root.AddComponent<enginetest::Hooked>();
        probe->onDisable = [&scaleAtModeChange](enginetest::Hooked&) {
            scaleAtModeChange = engine::Time::TimeScale();
        };
    });
    auto table = std::make_shared<Vorn::Prefab::API::PrefabData>();
    Vorn::Prefab::API::PrefabDetail row;
    row.prefabType = Vorn::Prefab::API::PrefabType::Cube;
    row.prefab = engine::Resources::Load("Test_Probe");
    row.autoScale = true;
    table->prefabsDetail.push_back(row);
    auto* pool = GameObject::Create("PrefabManager")
                     ->AddComponent<Vorn::Prefab::Manager::PrefabManager>(table);
    runtime.GetSceneManager().SetBuildList(
        {{"Loading", nullptr}, {std::string(SceneInfo::SIMULATION), nullptr}});
    BuildHud();
    pool->Spawn(Vorn::Prefab::API::PrefabType::Cube);

    hud->OnClick_BtnPause();
    hud->OnClick_BtnHome();
    EXPECT_EQ(adCalls.back().value("placement", ""), "back_home");
    EXPECT_FALSE(adCalls.back().value("ignore_ads_interval", true));
    EXPECT_EQ(game->CurrentMode(), GameMode::SIMULATION);
    EXPECT_EQ(scaleAtModeChange, 1.0f);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(IngameUIMangerTest, AHudReachedAfterItsHuntIsGoneWarnsAndNeverThrows) {
    // A call that reaches the HUD after its hunt is gone gets what Instance() makes then: a HUD
    // with nothing wired.
    BuildHud(GameMode::TIME_ATTACK);
    engine::Object::Destroy(hud->GetGameObject());
    Step();
    IngameUIManger* bare = &IngameUIManger::Instance();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No instance of IngameUIManger"));
    Step();  // its start
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "IngameUIManger has no pause"));

    struct Case {
        const char* field;
        std::function<void(IngameUIManger&)> call;
    };
    const Case cases[] = {
        {"tmpMoney", [](IngameUIManger& h) { h.UpdateUI(5); }},
        {"scope", [](IngameUIManger& h) { h.SetScope(true); }},
        {"freeze", [](IngameUIManger& h) { h.SetFreeze(true); }},
        {"bonus", [](IngameUIManger& h) { h.SetBonus(false); }},
        {"frenzy", [](IngameUIManger& h) { h.SetFrenzy(true); }},
        {"pause", [](IngameUIManger& h) { h.OnClick_BtnResume(); }},
        {"settingIngame", [](IngameUIManger& h) { h.OnClick_BtnSetting(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        log.Clear();
        EXPECT_NO_THROW(c.call(*bare));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                                 std::string("IngameUIManger has no ") + c.field));
    }
    EXPECT_NO_THROW(bare->UpdateAmmo(3));  // the kit's every shot: silently nothing
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace hudtest
