#pragma once
// AdsManager: the game's front to the ad-mediation service. It lives on the persistent "Services"
// object and is reached through `instance`. It initialises the service, keeps one interstitial and
// one rewarded ad loaded (with back-off retries), runs the interstitial gate and the rewarded call,
// keeps the interval between interstitials, makes, shows and hides the banner, and offers an
// app-open ad when the application resumes.
//
// Callers name a placement and pass their next step as a continuation (never null, else
// engine::ArgumentError). The gate runs it exactly once: when the ad closes or fails to show, or
// at once when no ad is shown (before the tutorial is completed, in the interval, or with no ad
// ready). The rewarded call runs it at most once per ad shown: 0.2 s of real time after the
// reward, or when its interstitial stand-in closes; with neither ad ready it never runs. Each call
// is announced on the trace bus as "ad_call" with its kind and placement, and the interstitial's
// with its interval flag ("ignore_ads_interval").
//
// App-open ads are forbidden (canShowAppOpenAds false) from the request of one of these
// full-screen ads until that ad closes or fails to show; rewards and missed requests do not lift
// the ban.
//
// A manager made while the runtime has no device services (platform::Services) stays idle for its
// life: both calls run the continuation at once, as before the tutorial is completed, nothing is
// loaded and resuming shows nothing.
//
// Time bases: the interval wait and the reward delay count real time; the retries, reloads and the
// in-game ad loop count scaled time and stop while the time scale is 0.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Routines.h"

namespace platform {
class AdMediation;
}

class AdsManager : public engine::Component {
public:
    ENGINE_TYPE_NAME("AdsManager")

    // The registered component: the first one created (see services::RegisterFirstInstance).
    static inline engine::Ref<AdsManager> instance;
    // Warning hook of the in-game ad loop: true 5 s before its ad when one is ready, false once
    // the loop's request has run. Nothing in the game subscribes.
    static inline std::function<void(bool)> actionIngameAnoyingAds;

    // App-open ads may be shown. False while an ad of this manager is requested or on screen; the
    // loading scene sets it true.
    bool canShowAppOpenAds = true;

    // The interstitial gate: `actionDone` runs exactly once; `position` names the placement (it
    // only reaches the analytics details); `ignore_ads_interval` skips the wait between ads.
    void ShowAdUnit(std::function<void()> actionDone, const std::string& position,
                    bool ignore_ads_interval = false);
    // The rewarded call: `actionDone` is the reward and runs at most once.
    void ShowRewardVideo(std::function<void()> actionDone, const std::string& position);
    // Reconnect: initialises the service again when the network is up and it is not initialised,
    // asks for a rewarded ad and an interstitial, and makes the banner again 0.5 s later.
    void TryInitAndRequestAd();
    // Asks for an interstitial unless one is ready; while the service is not initialised, retries
    // after 2^min(6, attempts) s.
    void LoadInterstitial();
    // (Re)starts the in-game ad loop: an interstitial every `ads_inters_loop` s of scaled time.
    void CooldownAdsIngame();
    void StopCooldownAdsIngame();
    // A short platform toast.
    void ShowMessage(const std::string& msg);
    // The network is reachable (false with no reachability service).
    bool CheckInternet() const;
    void ShowBanner();
    void HideBanner();

    // The in-game ad loop's countdown, in seconds.
    int GetCooldownInterval() const { return cooldown_interval; }

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    // The runtime's ad-mediation service; nullptr for an idle manager.
    platform::AdMediation* Mediation() const;
    static void ClearSharedState();
    void SubscribeAdHandlers();
    void OnSdkInitialized();
    void LoadRewardedAd();
    void DelayInitBanner();
    // Starts one interval wait (doneAdsInterval false until it ends).
    void StartAdsInterval();
    // Lifts the app-open ban unless one of this manager's full-screen ads is still requested or
    // on screen.
    void LiftAppOpenBan();
    bool InterstitialReady() const;
    bool RewardedReady() const;
    // Sends one ad event to AnalyticsManager when it is registered; dropped otherwise.
    static void LogAdEvent(const std::string& evName, const std::string& placement,
                           const std::string& error = "");

    // Interstitial and rewarded handlers, in the service's event order.
    void OnInterstitialLoaded();
    void OnInterstitialLoadFailed();
    void OnInterstitialDisplayFailed();
    void OnInterstitialClicked();
    void OnInterstitialHidden();
    void OnRewardedLoaded();
    void OnRewardedLoadFailed();
    void OnRewardedDisplayed();
    void OnRewardedDisplayFailed();
    void OnRewardedClicked();
    void OnRewardedHidden();
    void OnRewardedReceivedReward();
    void OnBannerLoaded();
    void OnBannerLoadFailed(const std::string& error);

    engine::Routine IntervalWait(int seconds);
    engine::Routine RewardAfterDelay(std::function<void()> reward);
    engine::Routine IngameAdsLoop();

    bool doneAdsInterval = true;
    // The interstitial (its gate's or the rewarded call's stand-in) or the rewarded ad asked to
    // show and not yet closed or failed.
    bool interstitialShowing_ = false;
    bool rewardedShowing_ = false;
    // A reward is owed by the rewarded ad on screen; cleared by its first reward.
    bool rewardOwed_ = false;
    bool handlersSubscribed_ = false;
    // This component holds `instance`.
    bool registered_ = false;
    // Made while no device services were installed: every call passes straight through.
    bool idle_ = false;

    static inline std::function<void()> actionRewarded;
    static inline std::function<void()> actionFullAds;
    static inline std::string forceAdsPosition;
    static inline std::string rewardAdsPosition;

    // Settings of the installed service's configuration.
    std::string MediationSdkKey;
    std::string InterstitialAdUnitId;
    std::string RewardedAdUnitId;
    std::string BannerAdUnitId;

    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;
    int bannerRetryAttempt = 0;
    // Whole seconds of scaled time at the last interstitial load request.
    int tracking_timeLoadAds = 0;
    int cooldown_interval = 0;
    engine::RoutineHandle coroutine_IngameAds;
};
