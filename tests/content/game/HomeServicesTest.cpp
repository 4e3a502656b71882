// The live services as the game's content places them: the "Services" template's managers and
// offline cover, and the home scene's rating prompt, native ad panel and banner, on device
// services installed before boot as the app installs them. Without device services the template
// and the home scene stay as quiet as scenes built without the app expect.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/scenes/ServicePanels.h"
#include "content/templates/ServicesTemplate.h"
#include "engine/core/Find.h"
#include "engine/core/PreferenceStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "platform/Services.h"
#include "platform/ServicesConfig.h"
#include "services/ads/AdsManager.h"
#include "services/ads/BannerAdsLoader.h"
#include "services/ads/NativeAdsUI.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/CloudServicesManager.h"
#include "services/analytics/RemoteConfigControl.h"
#include "services/notifications/NotificationManager.h"
#include "services/popups/InAppReview.h"
#include "services/popups/PanelNoInternet.h"
#include "services/popups/PanelRating.h"
#include "services/popups/RatingChecker.h"
#include "tests/content/game/HomeSceneFixture.h"

namespace contenttest {
namespace {

constexpr const char* kServicesRoot = "Services(Clone)";

// The home screen reached with device services installed before boot, on the given config. The
// home scene's start counts as an even one, so its rating check offers the prompt.
class HomeServicesTest : public HomeSceneTest {
protected:
    // The preferences outlive a runtime in the process: an earlier test's "never" would keep
    // the prompt away.
    void SetUp() override { engine::PreferenceStore::DeleteAll(); }

    void ToHomeWithServices(const platform::ServicesConfig& config) {
        RatingChecker::_countHere = 1;
        Launch([config] {
            EditRemoteValues([](RemoteConfigControl& values) { values.appOpenAds = 0; });
            platform::Services::Install(config);
        });
        ASSERT_TRUE(RunUntilHeard("screen_shown", {{"screen", "UIScreenHome"}}));
        TutorialManager::Instance().StopTutorial();
        Run(0.5);
    }

    static engine::GameObject& Services() { return *At(kServicesRoot); }
    static PanelRating& Rating() { return *ComponentAt<PanelRating>("Canvas/Rating"); }
    static std::vector<std::string> StarSprites() {
        std::vector<std::string> sprites;
        for (int i = 1; i <= 5; ++i) {
            sprites.push_back(
                ComponentAt<engine::Image>("Canvas/Rating/Stars/Star" + std::to_string(i))->sprite);
        }
        return sprites;
    }
};

TEST_F(HomeServicesTest, WithoutDeviceServicesTheTemplateAndTheHomeSceneStayIdle) {
    RatingChecker::_countHere = 1;
    ToHome();
    engine::GameObject& root = Services();
    EXPECT_NE(root.GetComponent<RemoteConfigControl>(), nullptr);
    EXPECT_NE(root.GetComponent<AdsManager>(), nullptr);
    EXPECT_EQ(root.GetComponent<CloudServicesManager>(), nullptr);
    EXPECT_EQ(root.GetComponent<AnalyticsManager>(), nullptr);
    EXPECT_EQ(root.GetComponent<NotificationManager>(), nullptr);
    EXPECT_EQ(At(std::string(kServicesRoot) + "/" + content::kNoInternetName), nullptr);
    // Nothing asked a device for anything, so none was made on the way.
    EXPECT_FALSE(content::DeviceServicesInstalled());
    EXPECT_EQ(Find("ad_request"), nullptr);
    EXPECT_EQ(Find("notification_scheduled"), nullptr);
    // The prompt is in the scene but nothing offers it, even on an even start.
    EXPECT_EQ(At("Canvas/RatingChecker"), nullptr);
    ASSERT_NE(At("Canvas/Rating"), nullptr);
    EXPECT_FALSE(At("Canvas/Rating")->IsActiveSelf());
    EXPECT_TRUE(TakesPressAtCentre(*At("Canvas/Home/Play")));
}

TEST_F(HomeServicesTest, TheTemplateHoldsEveryManagerAndTheOfflineCoverIsUpFromTheFirstFrame) {
    platform::ServicesConfig offline;
    offline.networkReachable = false;
    RatingChecker::_countHere = 0;
    Launch([offline] { platform::Services::Install(offline); });
    engine::GameObject& root = Services();
    for (bool held : {root.GetComponent<RemoteConfigControl>() != nullptr,
                      root.GetComponent<CloudServicesManager>() != nullptr,
                      root.GetComponent<AnalyticsManager>() != nullptr,
                      root.GetComponent<AdsManager>() != nullptr,
                      root.GetComponent<InAppReview>() != nullptr}) {
        EXPECT_TRUE(held);
    }
    auto* notifications = root.GetComponent<NotificationManager>();
    ASSERT_NE(notifications, nullptr);
    ASSERT_NE(notifications->data, nullptr);
    EXPECT_FALSE(notifications->data->dataList.empty()) << "the shipped texts";
    EXPECT_EQ(AdsManager::instance.Get(), root.GetComponent<AdsManager>());

    engine::GameObject* cover = At(std::string(kServicesRoot) + "/" + content::kNoInternetName);
    ASSERT_NE(cover, nullptr);
    auto* panel = cover->GetComponent<PanelNoInternet>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->_content->GetTransform()->GetParent(), cover->GetTransform());
    EXPECT_FALSE(panel->_content->IsActiveSelf());

    Step();
    EXPECT_TRUE(panel->IsShown());
    EXPECT_TRUE(panel->_content->IsActiveInHierarchy());
    ASSERT_TRUE(RunUntilHeard("scene_loaded", {{"scene", "LoadingScene"}}));
    // Above the loading cover and every scene's canvas, and it takes their presses.
    int highest = 0;
    for (engine::Canvas* canvas : engine::FindObjectsByType<engine::Canvas>()) {
        if (canvas->GetGameObject() != cover) {
            highest = std::max(highest, canvas->sortOrder);
        }
    }
    EXPECT_GT(cover->GetComponent<engine::Canvas>()->sortOrder, highest);
    ASSERT_TRUE(RunUntilHeard("screen_shown", {{"screen", "UIScreenHome"}}));
    Run(0.5);
    EXPECT_FALSE(TakesPressAtCentre(*At("Canvas/Home/Play")));
    EXPECT_TRUE(TakesPressAtCentre(*panel->btnOk->GetGameObject()));
    Click(*panel->btnOk->GetGameObject());
    EXPECT_NE(Find("device_intent", {{"action", "android.settings.WIFI_SETTINGS"}}), nullptr);
}

TEST_F(HomeServicesTest, TheRatingPromptShowsTheChosenStarsAndItsButtonsAnswer) {
    ToHomeWithServices({});
    ASSERT_TRUE(At("Canvas/Rating")->IsActiveSelf()) << "offered on an even start";
    EXPECT_EQ(Rating()._btnArray.size(), 5u);
    EXPECT_EQ(StarSprites(), std::vector<std::string>(5, content::kGoldStarSprite));
    EXPECT_FALSE(TakesPressAtCentre(*At("Canvas/Home/Play"))) << "the prompt lies over the menus";

    // The second star: it and the first gold, the others empty.
    Click("Canvas/Rating/Stars/Star2");
    Run(0.3);
    EXPECT_EQ(Rating().RateCount(), 1);
    EXPECT_EQ(StarSprites(),
              (std::vector<std::string>{content::kGoldStarSprite, content::kGoldStarSprite,
                                        content::kEmptyStarSprite, content::kEmptyStarSprite,
                                        content::kEmptyStarSprite}));
    Click("Canvas/Rating/Later");
    EXPECT_FALSE(At("Canvas/Rating")->IsActiveSelf());
    EXPECT_EQ(engine::PreferenceStore::GetInt(PanelRating::kShowRateKey, 0), 0);
    EXPECT_TRUE(TakesPressAtCentre(*At("Canvas/Home/Play")));

    // Offered again on the next even start: Never switches it off for good.
    RatingChecker::_countHere = 1;
    ToHomeWithServices({});
    ASSERT_TRUE(At("Canvas/Rating")->IsActiveSelf());
    Click("Canvas/Rating/Never");
    EXPECT_FALSE(At("Canvas/Rating")->IsActiveSelf());
    EXPECT_EQ(engine::PreferenceStore::GetInt(PanelRating::kShowRateKey, 0), 1);
    ToHomeWithServices({});
    EXPECT_FALSE(At("Canvas/Rating")->IsActiveSelf());
}

TEST_F(HomeServicesTest, RateWithTheTopRatingAsksTheStoreForItsReview) {
    ToHomeWithServices({});
    Click("Canvas/Rating/Rate");
    EXPECT_NE(Find("review", {{"event", "request"}}), nullptr);
    // No star chosen counts as the top one: hidden 5 x 0.1 + 0.5 s later.
    Run(0.9);
    EXPECT_TRUE(At("Canvas/Rating")->IsActiveSelf());
    Run(0.2);
    EXPECT_FALSE(At("Canvas/Rating")->IsActiveSelf());
}

TEST_F(HomeServicesTest, TheNativeAdFillsItsPanelOnTheSettingsScreenAndTheBannerShowsAtHome) {
    ToHomeWithServices({});
    auto* native = ComponentAt<NativeAdsUI>("Canvas/Settings/NativeAd");
    ASSERT_NE(native, nullptr);
    ASSERT_TRUE(RunUntil([native] { return native->_content->IsActiveSelf(); }, 5.0));
    for (engine::Label* label :
         {native->_adHeadline.Get(), native->_adCallToAction.Get(), native->_adAdvertiser.Get()}) {
        EXPECT_FALSE(label->GetText().empty()) << label->GetGameObject()->GetName();
    }
    EXPECT_FALSE(native->_icon->sprite.empty());
    EXPECT_NE(At("Canvas")->GetComponent<BannerAdsLoader>(), nullptr);
    EXPECT_NE(Find("ad_event", {{"kind", "banner"}, {"event", "show"}}), nullptr);

    // Hidden with the settings screen: its widgets take no presses then.
    Click("Canvas/Rating/Later");
    EXPECT_FALSE(TakesPressAtCentre(*native->_content));
    Click("Canvas/Home/Settings");
    Run(0.5);
    EXPECT_TRUE(TakesPressAtCentre(
        *native->_adCallToAction->GetGameObject()->GetTransform()->GetParent()->GetGameObject()));
}

}  // namespace
}  // namespace contenttest
