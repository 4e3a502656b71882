/*
 * Checks the desktop ad services against exact frame numbers, with outcomes and delays scripted by
 * the JSON config given to Install. The mediation tests mostly install a config, subscribe through
 * Listen, initialise, then load and show, and compare the recorded events as a whole list. That
 * order matters: a load before initialisation fails, and Listen has to follow Install to hear the
 * service it set up. The mobile-ads tests load without an initialisation call and get their
 * results through callbacks and the events of ads and loaders. A frame is 1/60 s, so a latency of
 * 1 s is 60 steps.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PlatformFixture.h"
#include "platform/DesktopAdMediation.h"

namespace {

using platformtest::PlatformTest;

// Records every event of the mediation SDK as "<format>:<event>" with the frame it came in.
class AdMediationTest : public PlatformTest {
protected:
    platform::AdMediation& Sdk() { return platform::Services::Get().GetAdMediation(); }

    // Subscribes to the service that is current at the time of the call, so a test that installs a
    // second config has to listen again.
    void Listen() {
        Sdk().initialized.Subscribe([this] { Note("sdk:initialized"); });
        Watch("interstitial", Sdk().interstitial);
        Watch("rewarded", Sdk().rewarded);
        Sdk().banner.loaded.Subscribe(
            [this](const std::string&, const platform::AdInfo&) { Note("banner:loaded"); });
        Sdk().banner.loadFailed.Subscribe([this](const std::string&, const platform::AdError& e) {
            Note("banner:load_failed:" + e.message);
        });
    }
    void Watch(const std::string& name, platform::FullScreenAdEvents& e) {
        using platform::AdError;
        using platform::AdInfo;
        // The handlers copy `name`, because they run in later steps, when Watch has returned and
        // its reference parameter may be gone.
        e.loaded.Subscribe(
            [=, this](const std::string&, const AdInfo&) { Note(name + ":loaded"); });
        e.loadFailed.Subscribe([=, this](const std::string&, const AdError& error) {
            Note(name + ":load_failed:" + error.message);
        });
        e.displayed.Subscribe(
            [=, this](const std::string&, const AdInfo&) { Note(name + ":displayed"); });
        // The error text is left out here, unlike for failed loads, so expected lists show a bare
        // display_failed.
        e.displayFailed.Subscribe([=, this](const std::string&, const AdError&, const AdInfo&) {
            Note(name + ":display_failed");
        });
        e.hidden.Subscribe(
            [=, this](const std::string&, const AdInfo&) { Note(name + ":hidden"); });
        e.receivedReward.Subscribe([=, this](const std::string&, const platform::Reward&,
                                             const AdInfo&) { Note(name + ":reward"); });
    }
    void Note(const std::string& what) { events.push_back(what + "@" + std::to_string(frame)); }
    // Steps one frame at a time so each event names the frame it arrived in.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            // Counts before stepping, so an event raised in the first step is tagged 1. One raised
            // directly by a call between steps would carry the number of the step before.
            ++frame;
            Step();
        }
    }
    // Clears the events but not `frame`, so in a test that has not stepped yet, later expectations
    // count from frame 12. The 12 frames are stepped even when the config sets an init latency of
    // 0.
    void Initialise() {
        Sdk().InitializeSdk();
        Frames(12);  // 0.2 s
        events.clear();
    }

    std::vector<std::string> events;
    int frame = 0;
};

TEST_F(AdMediationTest, TheSdkInitialisesAfterItsLatencyOrNever) {
    Install(R"({"ads": {"init": 1}})");
    Listen();
    EXPECT_FALSE(Sdk().IsInitialized());
    Sdk().InitializeSdk();
    // The configured 1 s is 60 frames: nothing may arrive by 59, and the next step brings the
    // event.
    Frames(59);
    EXPECT_TRUE(events.empty());
    Frames(1);
    EXPECT_EQ(events, std::vector<std::string>{"sdk:initialized@60"});
    EXPECT_TRUE(Sdk().IsInitialized());
    // A second initialisation of an initialised SDK raises nothing.
    Sdk().InitializeSdk();
    // 90 frames outlast the 60-frame latency, so a second event would have arrived by now.
    Frames(90);
    EXPECT_EQ(events.size(), 1u);

    Install(R"({"ads": {"init": "never"}})");
    Listen();
    Sdk().InitializeSdk();
    StepSeconds(30);
    EXPECT_FALSE(Sdk().IsInitialized());
}

TEST_F(AdMediationTest, AWrongSdkKeyNeverInitialises) {
    const std::string key(86, 'k');
    Install(R"({"settings": {"mediation_key": ")" + key + R"("}})");
    Listen();
    Sdk().SetSdkKey("not the key");
    Sdk().InitializeSdk();
    // Waits ten times the 0.2 s that is enough below once the key matches.
    StepSeconds(2);
    EXPECT_FALSE(Sdk().IsInitialized());
    // A refused attempt is not final: the same service initialises after the right key is set and
    // InitializeSdk is called again.
    Sdk().SetSdkKey(key);
    Sdk().InitializeSdk();
    StepSeconds(0.2);
    EXPECT_TRUE(Sdk().IsInitialized());
}

TEST_F(AdMediationTest, LoadsFollowTheFillSequenceWhoseLastEntryRepeats) {
    Install(
        R"({"ads": {"init": 0, "interstitial": {"fill": ["fail", "fill", "fail"], "latency": 1}}})");
    Listen();
    Initialise();
    for (int i = 0; i < 4; ++i) {
        Sdk().LoadInterstitial("unit");
        // Each wait is exactly the 1 s latency, so every load is answered before the next is
        // requested. The first is requested at frame 12 and answered at 72. The fourth finds the
        // three-entry sequence used up and gets its last entry, "fail", again.
        Frames(60);
    }
    EXPECT_EQ(events,
              (std::vector<std::string>{
                  "interstitial:load_failed:No fill@72", "interstitial:loaded@132",
                  "interstitial:load_failed:No fill@192", "interstitial:load_failed:No fill@252"}));
    // The ad that filled stays ready until it is shown.
    EXPECT_TRUE(Sdk().IsInterstitialReady("unit"));
    // Readiness belongs to a unit id, not to the format as a whole.
    EXPECT_FALSE(Sdk().IsInterstitialReady("other unit"));
}

TEST_F(AdMediationTest, ALoadBeforeInitialisationOrForAnotherUnitFails) {
    Install(R"({"settings": {"rewarded_unit": "00112233445566ff"}})");
    Listen();
    Sdk().LoadRewardedAd("00112233445566ff");
    Frames(1);
    EXPECT_EQ(events,
              std::vector<std::string>{"rewarded:load_failed:The SDK is not initialised@1"});
    Initialise();
    // Both loads are requested at frame 13 and answered 30 frames later, at 43. An unknown id is
    // therefore refused only after the usual load latency, while the load before initialisation
    // was refused in the very next frame.
    Sdk().LoadRewardedAd("ffffffffffffffff");
    Sdk().LoadRewardedAd("00112233445566ff");
    Frames(30);
    EXPECT_EQ(events, (std::vector<std::string>{
                          "rewarded:load_failed:Unknown ad unit id \"ffffffffffffffff\"@43",
                          "rewarded:loaded@43"}));
}

TEST_F(AdMediationTest, AShownAdIsDisplayedNextFrameAndClosesAfterItsShowSeconds) {
    Install(R"({"ads": {"rewarded": {"show": 2}}})");
    Listen();
    Initialise();
    Sdk().LoadRewardedAd("r");
    Sdk().LoadInterstitial("i");
    Frames(30);
    events.clear();
    // Called at frame 42. The 2 s count from this call and not from the display at 43, so the ad
    // closes at 42 + 120 = 162, with the reward raised before hidden.
    Sdk().ShowRewardedAd("r", "equip");
    // The ad is spent by the call itself, one frame before `displayed` is raised.
    EXPECT_FALSE(Sdk().IsRewardedAdReady("r"));
    // A second full-screen ad cannot show over the first.
    Sdk().ShowInterstitial("i");
    EXPECT_TRUE(events.empty());
    Frames(120);
    EXPECT_EQ(events,
              (std::vector<std::string>{"rewarded:displayed@43", "interstitial:display_failed@43",
                                        "rewarded:reward@162", "rewarded:hidden@162"}));
    const auto traced = Traced("ad_event");
    // Entries 0 to 2 are the SDK's initialisation and the two loads. The show call is traced next,
    // with the placement it was given.
    EXPECT_EQ(traced[3],
              (nlohmann::json{{"kind", "rewarded"}, {"event", "show"}, {"placement", "equip"}}));
}

TEST_F(AdMediationTest, ShowOutcomesFollowTheConfig) {
    const struct {
        const char* config;
        std::vector<std::string> events;
    } cases[] = {
        {R"({"ads": {"rewarded": {"reward": false}}})",
         {"rewarded:displayed@1", "rewarded:hidden@60"}},
        {R"({"ads": {"rewarded": {"show": "fail"}}})", {"rewarded:display_failed@1"}},
    };
    for (const auto& c : cases) {
        Install(c.config);
        Listen();
        Initialise();
        Sdk().LoadRewardedAd("r");
        Frames(30);
        events.clear();
        // Restarts the count so that expected frames are relative to the show call. With no "show"
        // length configured the ad runs 1 s, which gives hidden@60.
        frame = 0;
        Sdk().ShowRewardedAd("r");
        Frames(90);
        EXPECT_EQ(events, c.events) << c.config;
        // Nothing is ready afterwards: showing again fails at once.
        events.clear();
        frame = 0;
        // This holds for both cases: a failed presentation uses up the ad just as a completed one
        // does, so a new load is needed before the next show.
        Sdk().ShowRewardedAd("r");
        Frames(1);
        EXPECT_EQ(events, std::vector<std::string>{"rewarded:display_failed@1"}) << c.config;
    }
}

TEST_F(AdMediationTest, BannerCreationLoadsAndShowHideTakeEffectAtOnce) {
    Install(R"({"ads": {"banner": {"fill": ["fail", "fill"], "latency": 0.25}}})");
    Listen();
    Initialise();
    // The banner's parameters and shown state are read through the desktop class. A cast to a
    // reference throws if the service is of another type, so the test cannot go on with the wrong
    // one.
    auto& desktop = dynamic_cast<platform::DesktopAdMediation&>(Sdk());
    Sdk().CreateBanner("b", platform::BannerPosition::TopCenter);
    // Set between the two creations, and expected to be still there after the second.
    Sdk().SetBannerExtraParameter("b", "adaptive_banner", "false");
    Frames(15);
    // Creating the banner again under the same id is the retry. The first attempt fails at 12 + 15
    // = 27, the second loads at 27 + 15 = 42.
    Sdk().CreateBanner("b", platform::BannerPosition::TopCenter);
    Frames(15);
    EXPECT_EQ(events,
              (std::vector<std::string>{"banner:load_failed:No fill@27", "banner:loaded@42"}));
    EXPECT_EQ(desktop.BannerParameters().at("adaptive_banner"), "false");
    Sdk().ShowBanner("b");
    EXPECT_TRUE(desktop.IsBannerShown());
    Sdk().HideBanner("b");
    EXPECT_FALSE(desktop.IsBannerShown());
}

TEST_F(AdMediationTest, CallsAndEventsGoToTheTrace) {
    Install();
    Sdk().InitializeSdk();
    // Each wait covers the call before it: 0.2 s to initialise, 0.5 s to load, 1 s to show. If one
    // were too short, the next call would come early and the trace would differ.
    StepSeconds(0.2);
    Sdk().LoadInterstitial("i");
    StepSeconds(0.5);
    Sdk().ShowInterstitial("i");
    StepSeconds(1.0);
    std::vector<std::string> lines;
    for (const auto& line : trace) {
        if (line.event == "ad_request" || line.event == "ad_event") {
            lines.push_back(line.event + " " + line.fields.dump());
        }
    }
    // Nothing is subscribed in this test, so the trace does not depend on listeners. Initialising
    // and loading each write an ad_request, while showing writes an ad_event. The keys are in
    // alphabetical order because nlohmann::json sorts them.
    EXPECT_EQ(lines,
              (std::vector<std::string>{
                  R"(ad_request {"kind":"sdk"})",
                  R"(ad_event {"event":"initialized","kind":"sdk","placement":""})",
                  R"(ad_request {"kind":"interstitial"})",
                  R"(ad_event {"event":"loaded","kind":"interstitial","placement":""})",
                  R"(ad_event {"event":"show","kind":"interstitial","placement":""})",
                  R"(ad_event {"event":"displayed","kind":"interstitial","placement":""})",
                  R"(ad_event {"event":"revenue_paid","kind":"interstitial","placement":""})",
                  R"(ad_event {"event":"hidden","kind":"interstitial","placement":""})"}));
}

class MobileAdsTest : public PlatformTest {
protected:
    // Looks the service up on each call, so it follows the latest Install.
    platform::MobileAds& Sdk() { return platform::Services::Get().GetMobileAds(); }
};

TEST_F(MobileAdsTest, AppOpenLoadsAnswerAfterTheirLatencyByTheFillSequence) {
    Install(R"({"ads": {"app_open": {"fill": ["fail", "fill"], "latency": 1}}})");
    std::vector<std::string> answers;
    std::shared_ptr<platform::AppOpenAd> ad;
    // The callback runs during a later step, so the locals it captures by reference must outlive
    // the wait. It adds one answer per load, the error if there is one and otherwise "ad".
    auto load = [&] {
        Sdk().LoadAppOpenAd(
            "unit", platform::ScreenOrientation::Portrait, {},
            [&](std::shared_ptr<platform::AppOpenAd> loaded, const platform::MobileAdError* error) {
                answers.push_back(error ? "error:" + error->GetMessage() : "ad");
                if (loaded) {
                    ad = loaded;
                }
            });
    };
    load();
    Step(59);
    EXPECT_TRUE(answers.empty());
    Step();
    load();
    StepSeconds(1);
    EXPECT_EQ(answers, (std::vector<std::string>{"error:No fill", "ad"}));
    ASSERT_TRUE(ad);
}

TEST_F(MobileAdsTest, AnAppOpenAdPresentsThenDismissesOrFailsToPresent) {
    const struct {
        const char* config;
        std::vector<std::string> events;
    } cases[] = {
        {"{}", {"presented@1", "impression@1", "paid:USD@1", "dismissed@60"}},
        {R"({"ads": {"app_open": {"show": "fail"}}})", {"failed:The ad failed to present@1"}},
    };
    for (const auto& c : cases) {
        Install(c.config);
        std::shared_ptr<platform::AppOpenAd> ad;
        Sdk().LoadAppOpenAd("unit", platform::ScreenOrientation::Portrait, {},
                            [&](std::shared_ptr<platform::AppOpenAd> loaded,
                                const platform::MobileAdError*) { ad = loaded; });
        StepSeconds(0.5);
        ASSERT_TRUE(ad) << c.config;
        std::vector<std::string> events;
        int frame = 0;
        auto note = [&](const std::string& what) {
            events.push_back(what + "@" + std::to_string(frame));
        };
        ad->presented.Subscribe([&] { note("presented"); });
        ad->impressionRecorded.Subscribe([&] { note("impression"); });
        ad->paid.Subscribe([&](const platform::AdValue& v) { note("paid:" + v.currencyCode); });
        ad->dismissed.Subscribe([&] { note("dismissed"); });
        ad->failedToPresent.Subscribe(
            [&](const platform::MobileAdError& e) { note("failed:" + e.GetMessage()); });
        ad->Show();
        // The loop counter is the `frame` that `note` reads, so events carry the step in progress.
        // 90 steps go past the dismissal at 60, leaving no expected event outstanding when these
        // captured locals go out of scope.
        for (frame = 1; frame <= 90; ++frame) {
            Step();
        }
        EXPECT_EQ(events, c.events) << c.config;
    }
}

TEST_F(MobileAdsTest, AHandlerMayDropTheLastHoldOnItsAd) {
    // The app-open manager forgets its ad from inside the ad's own events.
    std::shared_ptr<platform::AppOpenAd> ad;
    Sdk().LoadAppOpenAd("unit", platform::ScreenOrientation::Portrait, {},
                        [&](std::shared_ptr<platform::AppOpenAd> loaded,
                            const platform::MobileAdError*) { ad = loaded; });
    StepSeconds(0.5);
    ASSERT_TRUE(ad);
    int later = 0;
    // Drops the last owner while the ad is still raising `presented`. The impression would follow
    // in the same frame and the dismissal at frame 60, but neither may reach its handler any more.
    ad->presented.Subscribe([&] { ad.reset(); });
    ad->impressionRecorded.Subscribe([&] { ++later; });
    ad->dismissed.Subscribe([&] { ++later; });
    ad->Show();
    StepSeconds(2);
    EXPECT_FALSE(ad);
    EXPECT_EQ(later, 0);
}

TEST(MobileAdsLifetimeTest, AnAppOpenAdOutlivingItsRuntimeIsSafeToShowAndDrop) {
    // The app-open manager is process-wide and may still hold its ad when a runtime ends.
    engine::LogCapture log;
    // Declared before the runtime, so it is destroyed after it even when the assertion below ends
    // the test early.
    std::shared_ptr<platform::AppOpenAd> ad;
    auto runtime = std::make_unique<engine::Runtime>();
    platform::Services::Get().GetMobileAds().LoadAppOpenAd(
        "unit", platform::ScreenOrientation::Portrait, {},
        [&](std::shared_ptr<platform::AppOpenAd> loaded, const platform::MobileAdError*) {
            ad = loaded;
        });
    for (int i = 0; i < 30; ++i) {
        runtime->Step(1.0 / 60);
    }
    ASSERT_TRUE(ad);
    // No step follows, so this presentation is still pending when the runtime is destroyed. The
    // second Show and the release then happen with no runtime at all, and the test passes by
    // reaching its end.
    ad->Show();
    runtime.reset();
    ad->Show();
    ad.reset();
}

TEST_F(MobileAdsTest, NativeLoadersFillByTheSharedSequenceAndDyingLoadersHearNothing) {
    Install(R"({"ads": {"native": {"fill": ["fill", "fail"], "latency": 0.5}}})");
    std::vector<std::string> events;
    std::shared_ptr<platform::NativeAd> received;
    auto first = Sdk().CreateNativeAdLoader("n");
    first->ForNativeAd();
    first->loaded.Subscribe([&](const std::shared_ptr<platform::NativeAd>& ad) {
        events.push_back("first:loaded");
        received = ad;
    });
    // The loads are requested in the same frame and draw on one sequence in request order: this
    // one takes "fill", the second loader's takes "fail".
    first->LoadAd({});
    auto second = Sdk().CreateNativeAdLoader("n");
    second->ForNativeAd().failedToLoad.Subscribe(
        [&](const platform::MobileAdError&) { events.push_back("second:failed"); });
    second->LoadAd({});
    auto dying = Sdk().CreateNativeAdLoader("n");
    dying->ForNativeAd().loaded.Subscribe(
        [&](const std::shared_ptr<platform::NativeAd>&) { events.push_back("dying:loaded"); });
    dying->LoadAd({});
    // Destroyed 0.5 s before its answer is due, so the pending load must cope with its loader
    // being gone.
    dying.reset();
    StepSeconds(0.5);
    EXPECT_EQ(events, (std::vector<std::string>{"first:loaded", "second:failed"}));
    ASSERT_TRUE(received);
    EXPECT_FALSE(received->GetHeadlineText().empty());
    EXPECT_FALSE(received->GetIconTexture().name.empty());
    // Registration reports success as a bool: true for a real object, false for null.
    EXPECT_TRUE(received->RegisterIconImageGameObject(engine::GameObject::Create("icon")));
    EXPECT_FALSE(received->RegisterHeadlineTextGameObject(nullptr));
}

}  // namespace
