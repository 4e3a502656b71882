// The interstitial gate, the rewarded call, their reloads and the banner, driven through a fake
// ad-mediation service whose events the tests raise.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "services/ads/AdsManager.h"
#include "services/ads/BannerAdsLoader.h"
#include "tests/services/ads/AdsFixture.h"

namespace adstest {
namespace {

using ::testing::ElementsAre;

// Plays the ad SDK's part against `AdsManager`: a test sets readiness on the fake, asks for an ad,
// raises the SDK's events by hand and checks the continuation, the reloads, the analytics details
// and the app-open flag. `GateTest` covers interstitial requests, `RewardedTest` the rewarded call
// and its fallback, and `BackoffTest` the retries after failed loads; the remaining tests cover
// the banner, resuming and the in-game loop. Setting the time scale to zero tells waits in real
// time from waits in scaled time. Tests that loop over cases destroy the manager after each one,
// because a later copy would not register while the first is alive.
const platform::AdInfo kInfo{"unit", "", 0.0};

// Works on either format, `sdk->interstitial` or `sdk->rewarded`. The fake raises none of these
// events by itself, so an ad stays up until a test ends it.
void Hidden(platform::FullScreenAdEvents& format) {
    format.hidden.Raise("unit", kInfo);
}
void DisplayFailed(platform::FullScreenAdEvents& format) {
    format.displayFailed.Raise("unit", platform::AdError{-1, "failed"}, kInfo);
}
void LoadFailed(platform::FullScreenAdEvents& format) {
    format.loadFailed.Raise("unit", platform::AdError{204, "No fill"});
}
void Rewarded(platform::FullScreenAdEvents& format) {
    format.receivedReward.Raise("unit", platform::Reward{"coins", 1}, kInfo);
}

// One interstitial request, as the gate sees it when it comes.
struct GateCase {
    std::string name;
    bool tutorialDone;
    bool intervalRunning;
    bool ignoreInterval;
    bool ready;
    // True where the continuation must run inside the request because no ad goes up. In the table
    // it is the opposite of `shows`, where the continuation waits for the close.
    bool runsAtOnce;
    bool shows;
    // The line expected exactly once; empty means that the request must log nothing at all.
    std::string logged;
};

class GateTest : public AdsTest {
protected:
    // Shows and closes one interstitial, so that the interval runs.
    void StartInterval(AdsManager& ads) {
        // The fake clears this flag on each show, so it must be set again before every ad that
        // should appear. The request also needs the tutorial done and no interval running, or
        // nothing is shown and no interval starts.
        sdk->inter.ready = true;
        ads.ShowAdUnit([] {}, "first");
        Hidden(sdk->interstitial);
    }
};

TEST_F(GateTest, TutorialThenIntervalThenReadinessDecide) {
    // The first row has an ad ready and the interval skipped, so only the tutorial can hold it
    // back. The second and third rows differ only in `ignoreInterval`, which turns a miss into a
    // show.
    const std::vector<GateCase> cases = {
        {"before the tutorial", false, true, true, true, true, false, ""},
        {"in the interval", true, true, false, true, true, false, "miss time"},
        {"interval skipped", true, true, true, true, false, true, "ad ready, show ad"},
        {"ready", true, false, false, true, false, true, "ad ready, show ad"},
        {"not ready", true, false, false, false, true, false, "ad not ready"},
    };
    for (const GateCase& c : cases) {
        SCOPED_TRACE(c.name);
        AdsManager& ads = ReadyAds();
        // The previous case may have left the tutorial undone, and `StartInterval` could not show
        // its ad then. The case's own value is set only after the interval is running.
        DataManager::Instance().SetIsCompletedTutorial(true);
        if (c.intervalRunning) {
            StartInterval(ads);
        }
        DataManager::Instance().SetIsCompletedTutorial(c.tutorialDone);
        // `StartInterval` logs "ad ready, show ad" itself; without the clear, the "interval
        // skipped" row would count two of them.
        log.Clear();
        sdk->inter.ready = c.ready;
        const int showsBefore = sdk->inter.shows;
        const size_t logsBefore = log.Entries().size();
        int runs = 0;
        ads.ShowAdUnit([&runs] { ++runs; }, "pause_game", c.ignoreInterval);

        EXPECT_EQ(runs, c.runsAtOnce ? 1 : 0);
        EXPECT_EQ(sdk->inter.shows - showsBefore, c.shows ? 1 : 0);
        EXPECT_EQ(ads.canShowAppOpenAds, !c.shows);
        if (c.logged.empty()) {
            EXPECT_EQ(log.Entries().size(), logsBefore) << "logs nothing";
        } else {
            EXPECT_EQ(Logged(c.logged), 1);
        }
        if (c.shows) {
            Hidden(sdk->interstitial);
            EXPECT_EQ(runs, 1) << "the close runs the continuation";
            EXPECT_TRUE(ads.canShowAppOpenAds);
        }
        Run(1.0);
        EXPECT_EQ(runs, 1) << "exactly once";
        // Frees the registration, so that the next case's manager becomes the instance.
        engine::Object::DestroyImmediate(ads.GetGameObject());
    }
}

TEST_F(GateTest, NoAdReadyLogsTheNetworkStateAndAsksForOne) {
    platform::ServicesConfig offline;
    offline.networkReachable = false;
    AdsManager& ads = MakeAds(20, 45, offline);
    sdk->CompleteInit();
    Run(1.0);
    details.clear();
    // Initialisation has already asked for loads, so the count is taken here. The extra load is
    // checked with no frame stepped, which means that the miss itself must ask for it.
    const size_t loads = sdk->inter.loads.size();
    ads.ShowAdUnit([] {}, "back_home");
    EXPECT_THAT(details,
                ElementsAre("InterstitialNotReady_InternetNotReady", "InterstitialNotReady"));
    EXPECT_EQ(sdk->inter.loads.size(), loads + 1);
}

TEST_F(GateTest, TheIntervalCountsRealTimeFromTheClose) {
    AdsManager& ads = ReadyAds(3);
    StartInterval(ads);
    // A paused game still waits out the interval: it counts real time.
    engine::Time::SetTimeScale(0.0f);
    sdk->inter.ready = true;
    // With a 3 s interval, the request at 2.9 s misses and the one at 3.1 s shows. The miss
    // neither uses up the ready ad nor restarts the interval, or the second request would fail
    // too.
    Run(2.9);
    ads.ShowAdUnit([] {}, "pause_game");
    EXPECT_EQ(sdk->inter.shows, 1) << "missed within the interval";
    Run(0.2);
    ads.ShowAdUnit([] {}, "pause_game");
    EXPECT_EQ(sdk->inter.shows, 2);
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(GateTest, ADisplayFailureRunsTheContinuationOnceStartsTheIntervalAndReloads) {
    AdsManager& ads = ReadyAds();
    sdk->inter.ready = true;
    int runs = 0;
    ads.ShowAdUnit([&runs] { ++runs; }, "shop_back");
    const size_t loads = sdk->inter.loads.size();
    DisplayFailed(sdk->interstitial);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(ads.canShowAppOpenAds);
    EXPECT_THAT(details, ElementsAre("InterstitialAdShowFailedEvent"));

    // The two runs bracket the 0.5 s delay: no reload after 0.45 s, one after 0.55 s.
    Run(0.45);
    EXPECT_EQ(sdk->inter.loads.size(), loads);
    Run(0.1);
    EXPECT_EQ(sdk->inter.loads.size(), loads + 1) << "reloads 0.5 s after the failure";

    // With an ad ready, only the interval can refuse this request. It comes about 0.55 s into the
    // default 20 s, so the continuation runs at once and `runs` goes to 2.
    sdk->inter.ready = true;
    ads.ShowAdUnit([&runs] { ++runs; }, "shop_back");
    EXPECT_EQ(runs, 2) << "the interval runs after a failure";
    EXPECT_EQ(Logged("miss time"), 1);
    // The failure has already used up the first continuation and the missed request ran its own,
    // so this close finds nothing left to run.
    Hidden(sdk->interstitial);
    EXPECT_EQ(runs, 2) << "a late close runs nothing twice";
}

TEST_F(GateTest, ACallerStepThatThrowsLeavesTheManagerSettled) {
    AdsManager& ads = ReadyAds();
    sdk->inter.ready = true;
    ads.ShowAdUnit([] { throw std::runtime_error("the caller's step failed"); }, "pause_game");
    const size_t loads = sdk->inter.loads.size();
    // The exception passes out through the event's `Raise`, so anything the manager left until
    // after the caller's step would be lost. The lifted ban, the close details and the reload must
    // therefore not depend on that step returning.
    EXPECT_THROW(Hidden(sdk->interstitial), std::runtime_error);
    EXPECT_TRUE(ads.canShowAppOpenAds) << "the ban was lifted before the step ran";
    EXPECT_THAT(details,
                ElementsAre("InterstitialAdClosedEvent", "InterstitialAdClosedEvent_pause_game"));
    Run(0.55);
    EXPECT_EQ(sdk->inter.loads.size(), loads + 1) << "the reload was still scheduled";
}

TEST_F(GateTest, CloseAndClickDetailsNameTheLastPlacement) {
    AdsManager& ads = ReadyAds();
    sdk->inter.ready = true;
    ads.ShowAdUnit([] {}, "equip_gun");
    sdk->interstitial.clicked.Raise("unit", kInfo);
    Hidden(sdk->interstitial);
    // Each event gives two details, the plain name and then the name with the placement of the
    // last request appended.
    EXPECT_THAT(details,
                ElementsAre("InterstitialAdClickEvent", "InterstitialAdClickEvent_equip_gun",
                            "InterstitialAdClosedEvent", "InterstitialAdClosedEvent_equip_gun"));
}

// App-open ads stay forbidden from a full-screen request until that ad closes or fails.
TEST_F(GateTest, OnlyTheCloseOrFailureOfTheAdOnShowLiftsTheAppOpenBan) {
    struct BanCase {
        std::string name;
        bool rewardedOnShow;
        // Plain function pointers, so the lambdas cannot capture; the manager and the fake come in
        // as arguments. `during` acts while the ad is up, and `end` closes it or makes it fail.
        void (*during)(AdsManager&, FakeMediation&);
        void (*end)(FakeMediation&);
    };
    // The fake has cleared its ready flag by the time `during` runs, so the further requests have
    // no ad to show. Such a request normally leaves app-open ads allowed, but here it must not
    // lift the ban that the ad on show still holds.
    const std::vector<BanCase> cases = {
        {"missed request, close", false,
         [](AdsManager& ads, FakeMediation&) { ads.ShowAdUnit([] {}, "pause_game"); },
         [](FakeMediation& sdk) { Hidden(sdk.interstitial); }},
        {"request with nothing ready, failure", false,
         [](AdsManager& ads, FakeMediation&) { ads.ShowAdUnit([] {}, "back_home", true); },
         [](FakeMediation& sdk) { DisplayFailed(sdk.interstitial); }},
        {"reward, close", true, [](AdsManager&, FakeMediation& sdk) { Rewarded(sdk.rewarded); },
         [](FakeMediation& sdk) { Hidden(sdk.rewarded); }},
        {"rewarded request while one shows, failure", true,
         [](AdsManager& ads, FakeMediation&) { ads.ShowRewardVideo([] {}, "equip_gun_home"); },
         [](FakeMediation& sdk) { DisplayFailed(sdk.rewarded); }},
    };
    for (const BanCase& c : cases) {
        SCOPED_TRACE(c.name);
        AdsManager& ads = ReadyAds();
        if (c.rewardedOnShow) {
            sdk->reward.ready = true;
            ads.ShowRewardVideo([] {}, "equip_gun_home");
        } else {
            sdk->inter.ready = true;
            ads.ShowAdUnit([] {}, "pause_game");
        }
        // Without the ban in place, the later checks would prove nothing, so the test stops here.
        ASSERT_FALSE(ads.canShowAppOpenAds);
        c.during(ads, *sdk);
        EXPECT_FALSE(ads.canShowAppOpenAds) << "lifted while the ad is up";
        c.end(*sdk);
        EXPECT_TRUE(ads.canShowAppOpenAds);
        engine::Object::DestroyImmediate(ads.GetGameObject());
    }
}

class RewardedTest : public AdsTest {};

TEST_F(RewardedTest, TheRewardComesOnce0Point2SecondsOfRealTimeAfterTheRewardEvent) {
    AdsManager& ads = ReadyAds();
    sdk->reward.ready = true;
    int rewards = 0;
    ads.ShowRewardVideo([&rewards] { ++rewards; }, "equip_gun_home");
    EXPECT_EQ(rewards, 0);
    engine::Time::SetTimeScale(0.0f);
    // The event is raised twice and then the ad closes. Both events are reported in the details,
    // but only one reward is paid, and the close does not cancel the pending one.
    Rewarded(sdk->rewarded);
    Rewarded(sdk->rewarded);
    Hidden(sdk->rewarded);
    // Nothing after 0.15 s and one reward after 0.25 s puts the delay around 0.2 s. The time scale
    // is zero throughout, so the wait must count real time.
    Run(0.15);
    EXPECT_EQ(rewards, 0);
    Run(0.1);
    EXPECT_EQ(rewards, 1);
    Run(1.0);
    EXPECT_EQ(rewards, 1) << "one reward per show";
    engine::Time::SetTimeScale(1.0f);
    EXPECT_THAT(
        details,
        ElementsAre("RewardedVideoAdRewardedEvent", "RewardedVideoAdRewardedEvent_equip_gun_home",
                    "RewardedVideoAdRewardedEvent", "RewardedVideoAdRewardedEvent_equip_gun_home",
                    "RewardedVideoAdDismissedEvent"));
}

TEST_F(RewardedTest, AClosedAdWithoutARewardGivesNothingAndStartsNoInterval) {
    AdsManager& ads = ReadyAds();
    sdk->reward.ready = true;
    int rewards = 0;
    ads.ShowRewardVideo([&rewards] { ++rewards; }, "equip_gun_home");
    Hidden(sdk->rewarded);
    Run(1.0);
    EXPECT_EQ(rewards, 0);
    // Only about a second has passed since the close, so a 20 s interval started by it would make
    // this request miss.
    sdk->inter.ready = true;
    ads.ShowAdUnit([] {}, "pause_game");
    EXPECT_EQ(sdk->inter.shows, 1) << "no interval was started";
}

TEST_F(RewardedTest, WithoutARewardedAdAReadyInterstitialStandsIn) {
    AdsManager& ads = ReadyAds();
    sdk->inter.ready = true;
    int rewards = 0;
    // No rewarded ad is ready, so the reward continuation travels with the interstitial and waits
    // for its close instead of a reward event.
    ads.ShowRewardVideo([&rewards] { ++rewards; }, "equip_gun_home");
    EXPECT_EQ(sdk->inter.shows, 1);
    EXPECT_THAT(details,
                ElementsAre("RewardedVideoAdNotReady_InternetReady", "RewardedVideoAdNotReady"));
    EXPECT_TRUE(toasts.empty());
    EXPECT_EQ(rewards, 0);
    Hidden(sdk->interstitial);
    EXPECT_EQ(rewards, 1) << "the reward comes with the stand-in's close";
}

TEST_F(RewardedTest, WithNothingReadyThePlayerIsToldAndNoRewardComes) {
    platform::ServicesConfig offline;
    offline.networkReachable = false;
    AdsManager& ads = MakeAds(20, 45, offline);
    sdk->CompleteInit();
    Run(1.0);
    details.clear();
    const size_t rewardedLoads = sdk->reward.loads.size();
    int rewards = 0;
    ads.ShowRewardVideo([&rewards] { ++rewards; }, "equip_gun_home");
    Run(1.0);
    // `ShowAdUnit` runs its continuation when it has no ad, but here that would hand out an
    // unearned reward, so the continuation is dropped.
    EXPECT_EQ(rewards, 0);
    EXPECT_THAT(toasts, ElementsAre("Ads not ready yet!", "No internet connection!"));
    EXPECT_THAT(details,
                ElementsAre("RewardedVideoAdNotReady_InternetNotReady", "RewardedVideoAdNotReady"));
    EXPECT_TRUE(ads.canShowAppOpenAds);
    EXPECT_EQ(sdk->reward.loads.size(), rewardedLoads) << "this path loads nothing";
}

class BackoffTest : public AdsTest {
protected:
    // Raises `fail` and steps until `times` gains an entry; the whole seconds of scaled time
    // that took.
    double WaitAfter(const std::function<void()>& fail, const std::vector<double>& times) {
        // `times` refers to the fake's live list, so it grows while frames are stepped. Size and
        // time are read before `fail` runs, so a load made inside the event would count as a wait
        // of 0.
        const size_t before = times.size();
        const double start = engine::Time::CurrentTime();
        fail();
        // Stops after 6000 frames, or 100 s, so a retry that never comes gives a wrong wait
        // instead of an endless loop.
        for (int frame = 0; frame < 100 * 60 && times.size() == before; ++frame) {
            Step();
        }
        // Rounding hides the frame in which the retry lands: a load seen after 2.02 s counts as 2.
        return std::round(engine::Time::CurrentTime() - start);
    }
};

TEST_F(BackoffTest, FailedLoadsWaitTwiceAsLongEachTimeUntilOneSucceeds) {
    for (const bool rewarded : {false, true}) {
        SCOPED_TRACE(rewarded ? "rewarded" : "interstitial");
        AdsManager& ads = ReadyAds();
        // Taken anew in each pass, after `ReadyAds`, because that call installs a new fake and
        // references to the old one would no longer hold.
        platform::FullScreenAdEvents& events = rewarded ? sdk->rewarded : sdk->interstitial;
        const std::vector<double>& loads = rewarded ? sdk->reward.loads : sdk->inter.loads;
        const auto fail = [&events] { LoadFailed(events); };
        std::vector<double> waits;
        for (int failure = 0; failure < 4; ++failure) {
            waits.push_back(WaitAfter(fail, loads));
        }
        EXPECT_THAT(waits, ElementsAre(2.0, 4.0, 8.0, 16.0));
        events.loaded.Raise("unit", kInfo);
        // Without the reset, the fifth failure would wait 32 s, the next step after 2, 4, 8 and
        // 16.
        EXPECT_EQ(WaitAfter(fail, loads), 2.0) << "a success resets the count";
        engine::Object::DestroyImmediate(ads.GetGameObject());
    }
}

TEST_F(BackoffTest, TheBannerIsMadeAgainAfterEachFailureWithItsMessage) {
    // Uses `MakeAds` rather than `ReadyAds`, so that the test itself times the first banner:
    // exactly one within 0.55 s of initialisation.
    MakeAds();
    sdk->CompleteInit();
    Run(0.55);
    ASSERT_EQ(sdk->bannerCreates.size(), 1u);
    EXPECT_EQ(sdk->bannerParameters["adaptive_banner"], "false");
    details.clear();
    const auto fail = [this] {
        sdk->banner.loadFailed.Raise("unit", platform::AdError{204, "No fill"});
    };
    std::vector<double> waits;
    for (int failure = 0; failure < 3; ++failure) {
        waits.push_back(WaitAfter(fail, sdk->bannerCreates));
    }
    EXPECT_THAT(waits, ElementsAre(2.0, 4.0, 8.0));
    EXPECT_THAT(details, ElementsAre("banner_load_fail", "banner_load_fail", "banner_load_fail"));
    // `details` and `errors` each gain one entry per analytics event, but only `details` was
    // cleared. Three entries here therefore also mean that no analytics event came before the
    // first failure.
    EXPECT_THAT(errors, ElementsAre("No fill", "No fill", "No fill"));
}

TEST_F(BackoffTest, AnInterstitialAskedForBeforeTheSdkIsUpRetriesInScaledTime) {
    AdsManager& ads = MakeAds();
    ads.LoadInterstitial();
    engine::Time::SetTimeScale(0.0f);
    Run(10.0);
    EXPECT_EQ(Logged("Load Full Ads"), 1) << "a paused game holds the retry";
    engine::Time::SetTimeScale(1.0f);
    // The waits double here too: the second attempt comes after 2 s of scaled time and the third 4
    // s later, at 6 s, just inside the 6.05 s run in total.
    Run(2.05);
    EXPECT_EQ(Logged("Load Full Ads"), 2);
    Run(4.0);
    EXPECT_EQ(Logged("Load Full Ads"), 3);
    EXPECT_TRUE(sdk->inter.loads.empty()) << "nothing is loaded before initialisation";
}

TEST_F(BackoffTest, ReconnectsKeepOneSetOfHandlers) {
    AdsManager& ads = ReadyAds();
    for (int reconnect = 0; reconnect < 3; ++reconnect) {
        // Makes the SDK look down again, so that the next call starts it once more and
        // `CompleteInit` raises the initialised event another time.
        sdk->sdkReady = false;
        ads.TryInitAndRequestAd();
        sdk->CompleteInit();
    }
    EXPECT_EQ(sdk->initCalls, 4) << "the first start and three reconnections";
    Run(1.0);
    // Counted after a second of frames, so that banners made by the reconnections themselves are
    // not taken for retries.
    const size_t creates = sdk->bannerCreates.size();
    details.clear();
    sdk->banner.loadFailed.Raise("unit", platform::AdError{204, "No fill"});
    Run(2.05);
    // If every initialisation added its own handlers, this one failure would be reported more than
    // once and would make several banners.
    EXPECT_THAT(details, ElementsAre("banner_load_fail"));
    EXPECT_EQ(sdk->bannerCreates.size(), creates + 1);
}

TEST_F(AdsTest, BannerShowsWhileAnyLoaderIsEnabledLast) {
    ReadyAds();
    engine::GameObject* home = engine::GameObject::Create("Home");
    BannerAdsLoader* first = home->AddComponent<BannerAdsLoader>();
    engine::GameObject::Create("Shop")->AddComponent<BannerAdsLoader>();
    EXPECT_TRUE(sdk->bannerShown);
    // The loaders are not counted: the last one enabled or disabled decides, so the banner goes
    // although the loader on "Shop" is still enabled.
    first->SetEnabled(false);
    EXPECT_FALSE(sdk->bannerShown) << "one loader going hides the banner";
}

TEST_F(AdsTest, ResumingOffersAnAppOpenAdOnlyWhenAllowed) {
    struct ResumeCase {
        std::string name;
        bool allowed;
        bool paused;
        int calls;
    };
    const std::vector<ResumeCase> cases = {
        {"resume", true, false, 1},
        {"pause", true, true, 0},
        {"resume during a full-screen ad", false, false, 0},
    };
    for (const ResumeCase& c : cases) {
        SCOPED_TRACE(c.name);
        AdsManager& ads = ReadyAds();
        ads.canShowAppOpenAds = c.allowed;
        // The count belongs to the fixture and carries over between cases, including a call that
        // the clean-up resume of the case before may have caused.
        appOpenCalls = 0;
        runtime.SetApplicationPaused(true);
        if (!c.paused) {
            runtime.SetApplicationPaused(false);
        }
        EXPECT_EQ(appOpenCalls, c.calls);
        // Lets the next case start unpaused. It comes after the check, so an app-open call made
        // here does not count against the "pause" case.
        runtime.SetApplicationPaused(false);
        engine::Object::DestroyImmediate(ads.GetGameObject());
    }
}

TEST_F(AdsTest, TheInGameLoopWarnsThenAsksForItsAdAndStartsOver) {
    AdsManager& ads = ReadyAds(20, 7);
    std::vector<bool> warnings;
    // The hook is static and holds a reference to a local vector, so it must be cleared before the
    // test returns.
    AdsManager::actionIngameAnoyingAds = [&warnings](bool on) { warnings.push_back(on); };
    sdk->inter.ready = true;
    ads.CooldownAdsIngame();
    // In a 7 s loop the warning is out by 2.05 s, about 5 s before the ad, and the next run passes
    // the 7 s mark where the ad is requested.
    Run(2.05);
    EXPECT_THAT(warnings, ElementsAre(true));
    Run(5.0);
    EXPECT_EQ(sdk->inter.shows, 1);
    EXPECT_EQ(Logged("ad ready, show ad"), 1);
    Hidden(sdk->interstitial);
    EXPECT_THAT(warnings, ElementsAre(true, false));
    EXPECT_EQ(ads.GetCooldownInterval(), 7) << "started over";
    ads.StopCooldownAdsIngame();
    // After the stop, the interval must still read 7 ten seconds later; a loop left running would
    // have counted down.
    Run(10.0);
    EXPECT_EQ(ads.GetCooldownInterval(), 7);
    AdsManager::actionIngameAnoyingAds = nullptr;
}

TEST_F(AdsTest, AShortLoopNeverWarnsAndAnEmptyOneNeverShows) {
    // A 3 s loop is shorter than the 5 s lead of the warning, so it shows its ad without one. A
    // loop of 0 must not ask for ads at all, even with one ready.
    for (const int loop : {3, 0}) {
        SCOPED_TRACE(loop);
        AdsManager& ads = ReadyAds(20, loop);
        int warnings = 0;
        AdsManager::actionIngameAnoyingAds = [&warnings](bool) { ++warnings; };
        sdk->inter.ready = true;
        ads.CooldownAdsIngame();
        Run(10.0);
        // At most one show is possible in the 10 s, because the fake's ready flag goes false with
        // the first and nothing sets it again.
        EXPECT_EQ(sdk->inter.shows, loop > 0 ? 1 : 0);
        EXPECT_EQ(warnings, 0);
        ads.StopCooldownAdsIngame();
        AdsManager::actionIngameAnoyingAds = nullptr;
        engine::Object::DestroyImmediate(ads.GetGameObject());
    }
}

// Made with no device services installed, as the shipped game still runs.
TEST_F(AdsTest, WithoutDeviceServicesEveryCallRunsAtOnceAndResumingShowsNothing) {
    // Adds the manager directly instead of through `MakeAds`, which would install the device
    // services, so `sdk` stays null in this test.
    AdsManager& ads = *engine::GameObject::Create("Services")->AddComponent<AdsManager>();
    int runs = 0;
    ads.ShowAdUnit([&runs] { ++runs; }, "pause_game");
    ads.ShowRewardVideo([&runs] { ++runs; }, "equip_gun_home");
    // Both continuations run inside their calls, the rewarded one too, unlike the case where
    // services exist but no ad is ready.
    EXPECT_EQ(runs, 2);
    runtime.SetApplicationPaused(true);
    runtime.SetApplicationPaused(false);
    // Five seconds of frames would bring out any retry or delayed call that made a toast or
    // installed the services on its own.
    Run(5.0);
    EXPECT_EQ(appOpenCalls, 0);
    EXPECT_EQ(runtime.GetSystem<platform::Services>(), nullptr) << "nothing installed them";
    EXPECT_TRUE(toasts.empty());
}

}  // namespace
}  // namespace adstest
