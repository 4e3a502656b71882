// The app-open manager and the native panel on the desktop mobile-ads service: loads answer after
// their latency, a shown app-open ad is presented in the next frame and dismissed a second later.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "services/ads/AppOpenAdManager.h"
#include "services/ads/NativeAdsUI.h"
#include "tests/services/ads/AdsFixture.h"

namespace adstest {
namespace {

// Fixture for the app-open tests. Each test installs services whose app-open unit behaves as it
// asks, then drives the manager singleton one frame at a time, reading progress from the captured
// log and from counters bumped by the continuations.
class AppOpenTest : public AdsTest {
protected:
    // The managers with the desktop app-open ad behaving as `appOpen` says; an ad is loaded when
    // the load fills.
    AdsManager& WithAppOpen(platform::AdUnitBehaviour appOpen = {}) {
        platform::ServicesConfig config;
        config.appOpen = appOpen;
        // The unit's behaviour has to be in the config before the managers are made, because the
        // first load is asked for without any further call from the test.
        AdsManager& ads = MakeAds(20, 45, config);
        // Long enough for the first load to answer, so when the load fills, a test can show the ad
        // straight away. After a load that fails, the same wait leaves the manager with no ad.
        Run(0.6);
        return ads;
    }
};

TEST_F(AppOpenTest, AShownAdRunsItsContinuationOnceWhenItAppears) {
    WithAppOpen();
    int runs = 0;
    AppOpenAdManager::Instance().ShowAdIfAvailable([&runs] { ++runs; });
    EXPECT_EQ(runs, 0) << "waits for the ad to appear";
    Step();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(Logged("Displayed app open ad"), 1);

    // A call while the ad is up runs its own at once and adds no handlers.
    int second = 0;
    // The ad from the first call is still on screen here, as it is dismissed only about a second
    // after it appears. This continuation therefore cannot wait for an ad of its own.
    AppOpenAdManager::Instance().ShowAdIfAvailable([&second] { ++second; });
    EXPECT_EQ(second, 1);
    // Runs past the dismissal. Had the second call subscribed again, the close line would be
    // logged twice and one of the counters would have moved.
    Run(1.5);
    EXPECT_EQ(Logged("Closed app open ad"), 1) << "one set of handlers";
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(second, 1);
}

// No frame passes between the two calls, so the first ad has been asked to show but has not
// appeared. The second caller must not wait on that ad or replace the first caller's continuation:
// its own runs at once, and the first still runs exactly once when the ad appears.
TEST_F(AppOpenTest, ACallBetweenTheShowAndTheAppearanceRunsItsOwnAtOnce) {
    WithAppOpen();
    int first = 0;
    int second = 0;
    AppOpenAdManager::Instance().ShowAdIfAvailable([&first] { ++first; });
    AppOpenAdManager::Instance().ShowAdIfAvailable([&second] { ++second; });
    EXPECT_EQ(second, 1);
    Run(2.0);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(AppOpenTest, RefusedOrMissingAdsRunTheContinuationAtOnce) {
    struct RefusalCase {
        std::string name;
        int appOpenAds;
        bool allowed;
        bool loaded;
        bool clearsIsStart;
    };
    // The manager lives for the run and keeps a loaded ad, so the case without one comes first.
    const std::vector<RefusalCase> cases = {
        {"nothing loaded", 1, true, false, false},
        {"switched off", 0, true, true, true},
        {"a full-screen ad is up", 1, false, true, true},
        {"any other switch value allows it", 2, true, true, false},
    };
    // Each pass builds its own managers and removes them at the end, so the switch and the
    // permission flag set in one case do not carry over into the next.
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        platform::AdUnitBehaviour appOpen;
        appOpen.fills = {c.loaded};
        AdsManager& ads = WithAppOpen(appOpen);
        // Both refusals are set after the load has had its time, so in those cases an ad is ready
        // and it is the switch or the flag that turns the call away.
        RemoteConfigControl::instance->appOpenAds = c.appOpenAds;
        ads.canShowAppOpenAds = c.allowed;
        int runs = 0;
        // Drops what building the managers logged, so the count of displayed ads below covers this
        // case alone.
        log.Clear();
        AppOpenAdManager::Instance().ShowAdIfAvailable([&runs] { ++runs; });
        // Only zero switches the ads off. With the value 2, permission given and an ad loaded,
        // this is true: the continuation has not run right after the call and runs once the ad
        // appears. Each of the other three rows makes it false, and the continuation runs inside
        // the call.
        const bool shows = c.appOpenAds != 0 && c.allowed && c.loaded;
        EXPECT_EQ(runs, shows ? 0 : 1);
        // The flag is cleared when the switch or the permission refuses the ad, but stays set when
        // there is simply no ad loaded and when the ad is shown.
        EXPECT_EQ(RemoteConfigControl::instance->isStart, !c.clearsIsStart);
        // Lets a shown ad appear and be dismissed before the managers are destroyed, and shows
        // that a refused call does not run its continuation a second time later.
        Run(1.5);
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(Logged("Displayed app open ad"), shows ? 1 : 0);
        engine::Object::DestroyImmediate(ads.GetGameObject());
    }
}

TEST_F(AppOpenTest, AFailureToPresentRunsTheContinuationAndLoadsAgain) {
    platform::AdUnitBehaviour appOpen;
    appOpen.showFails = true;
    WithAppOpen(appOpen);
    int runs = 0;
    AppOpenAdManager::Instance().ShowAdIfAvailable([&runs] { ++runs; });
    Step();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(Logged("Failed to present the ad (reason: The ad failed to present)"), 1);
    // Gives the load that follows the failure time to answer.
    Run(0.6);
    // The next ad is loaded: showing it fails again, and again runs its continuation once.
    AppOpenAdManager::Instance().ShowAdIfAvailable([&runs] { ++runs; });
    // Still one, which proves that a new ad was loaded: with none available the call would have
    // run the continuation at once and the count would already be two.
    EXPECT_EQ(runs, 1);
    Step();
    EXPECT_EQ(runs, 2);
}

TEST_F(AppOpenTest, AFailedLoadIsNotRetried) {
    platform::AdUnitBehaviour appOpen;
    // The first load fails and a second one would fill, so a retry would leave an ad ready and the
    // call below would wait for it instead of running its continuation at once.
    appOpen.fills = {false, true};
    WithAppOpen(appOpen);
    EXPECT_EQ(Logged("Failed to load the ad. (reason: No fill)"), 1);
    Run(5.0);
    int runs = 0;
    AppOpenAdManager::Instance().ShowAdIfAvailable([&runs] { ++runs; });
    EXPECT_EQ(runs, 1) << "no ad was asked for again";
    Step();
    EXPECT_EQ(Logged("Displayed app open ad"), 0);
}

class NativeAdsTest : public AdsTest {
protected:
    // Builds the panel on a root object with the content as its child, so hiding the content
    // leaves the panel's own object active. The view names matter, as the recording ad writes them
    // down. The fields are filled in after the component is added, which is in time for the first
    // frame.
    NativeAdsUI& MakePanel() {
        engine::GameObject* root = engine::GameObject::Create("Native");
        engine::GameObject* content = engine::GameObject::Create("Content");
        content->GetTransform()->SetParent(root->GetTransform());
        const auto child = [content](const char* name) {
            engine::GameObject* view = engine::GameObject::Create(name);
            view->GetTransform()->SetParent(content->GetTransform());
            return view;
        };
        NativeAdsUI& panel = *root->AddComponent<NativeAdsUI>();
        panel._content = content;
        panel._icon = child("Icon")->AddComponent<engine::Image>();
        panel._adChoices = child("AdChoices")->AddComponent<engine::Image>();
        panel._adHeadline = child("Headline")->AddComponent<engine::Label>();
        panel._adCallToAction = child("CallToAction")->AddComponent<engine::Label>();
        panel._adAdvertiser = child("Advertiser")->AddComponent<engine::Label>();
        return panel;
    }
};

// A native ad that writes down which object is registered as which view.
class RecordingNativeAd final : public platform::NativeAd {
public:
    std::string GetHeadlineText() const override { return "Headline"; }
    std::string GetCallToActionText() const override { return "Install"; }
    std::string GetAdvertiserText() const override { return "Maker"; }
    platform::AdImage GetIconTexture() const override { return {"icon", 64, 64}; }
    platform::AdImage GetAdChoicesLogoTexture() const override { return {"choices", 16, 16}; }
    bool RegisterIconImageGameObject(engine::GameObject* view) override {
        return Note("icon", view);
    }
    bool RegisterAdChoicesLogoGameObject(engine::GameObject* view) override {
        return Note("adchoices", view);
    }
    bool RegisterHeadlineTextGameObject(engine::GameObject* view) override {
        return Note("headline", view);
    }
    bool RegisterCallToActionTextGameObject(engine::GameObject* view) override {
        return Note("cta", view);
    }
    bool RegisterAdvertiserTextGameObject(engine::GameObject* view) override {
        return Note("advertiser", view);
    }

    // Entries such as "icon=Icon", in the order the panel registered them.
    std::vector<std::string> registered;

private:
    // Answers true, as a successful registration does. The view is read for its name, so it must
    // not be null.
    bool Note(const std::string& as, engine::GameObject* view) {
        registered.push_back(as + "=" + view->GetName());
        return true;
    }
};

// Answers every native load with `ad`, in the next frame, through the services' queue.
class OneNativeAd final : public platform::MobileAds {
public:
    class Loader final : public platform::NativeAdLoader {
    public:
        explicit Loader(std::shared_ptr<RecordingNativeAd> ad) : ad_(std::move(ad)) {}
        // The queued answer holds a bare pointer to this loader, so it has to be cancelled before
        // the loader goes.
        ~Loader() override { platform::Services::Get().Queue().CancelOwner(this); }
        NativeAdLoader& ForNativeAd() override { return *this; }
        void LoadAd(const platform::AdRequest&) override {
            // Posted with no delay rather than raised here, so the caller never gets its answer
            // from inside its own LoadAd call.
            platform::Services::Get().Queue().Post(
                0.0, [this] { loaded.Raise(ad_); }, this);
        }

    private:
        std::shared_ptr<RecordingNativeAd> ad_;
    };

    // Never answers, so no app-open ad becomes available while this service is installed.
    void LoadAppOpenAd(const std::string&, platform::ScreenOrientation, const platform::AdRequest&,
                       AppOpenLoadCallback) override {}
    std::unique_ptr<platform::NativeAdLoader> CreateNativeAdLoader(const std::string&) override {
        return std::make_unique<Loader>(ad);
    }

    // Shared by every loader this service creates, and public so that a test can keep hold of it
    // after handing the service over.
    std::shared_ptr<RecordingNativeAd> ad = std::make_shared<RecordingNativeAd>();
};

TEST_F(NativeAdsTest, AnArrivingAdShowsTheContentWithEveryViewFilledAndRegistered) {
    MakeAds();
    auto service = std::make_unique<OneNativeAd>();
    // Taken before the move below, which leaves `service` empty.
    const std::shared_ptr<RecordingNativeAd> ad = service->ad;
    // Replaces the desktop service before the panel exists, so the panel's request comes to this
    // one.
    platform::Services::Get().SetMobileAds(std::move(service));
    NativeAdsUI& panel = MakePanel();
    Step();
    EXPECT_FALSE(panel._content->IsActiveSelf()) << "hidden until an ad arrives";
    // The ad arrives after the next frame's updates; the update after that shows it.
    Step();
    EXPECT_FALSE(panel._content->IsActiveSelf());
    Step();
    EXPECT_TRUE(panel._content->IsActiveSelf());
    EXPECT_EQ(panel._icon->sprite, "icon");
    EXPECT_EQ(panel._adChoices->sprite, "choices");
    EXPECT_EQ(panel._adHeadline->GetText(), "Headline");
    EXPECT_EQ(panel._adCallToAction->GetText(), "Install");
    EXPECT_EQ(panel._adAdvertiser->GetText(), "Maker");
    // Checks the order as well as the pairs, and fails on a view registered twice or left out.
    EXPECT_THAT(ad->registered,
                ::testing::ElementsAre("icon=Icon", "adchoices=AdChoices", "headline=Headline",
                                       "cta=CallToAction", "advertiser=Advertiser"));
}

TEST_F(NativeAdsTest, ThePanelAsksForItsConfiguredUnit) {
    platform::ServicesConfig config;
    config.settings.nativeUnitId = "ca-app-pub-0000000000000000/0000000000";
    MakeAds(20, 45, config);
    NativeAdsUI& panel = MakePanel();
    EXPECT_EQ(panel.GetAdsID(), config.settings.nativeUnitId);
    Run(0.6);
    EXPECT_TRUE(panel._content->IsActiveSelf()) << "the desktop service fills it";
}

TEST_F(NativeAdsTest, WithoutAnAdTheContentStaysHidden) {
    platform::ServicesConfig config;
    config.native.fills = {false};
    MakeAds(20, 45, config);
    NativeAdsUI& panel = MakePanel();
    // Well past the 0.6 seconds in which a filled load is shown in the test above, so a late ad
    // cannot explain the hidden content.
    Run(2.0);
    EXPECT_FALSE(panel._content->IsActiveSelf());
}

}  // namespace
}  // namespace adstest
