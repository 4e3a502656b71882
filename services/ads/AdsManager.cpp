/*
 * Shows interstitial, rewarded and banner ads through the mediation service and decides when a
 * caller may go on. A show request stores its continuation, marks the ad as on screen and returns;
 * the mediation's later events clear the mark, run or schedule a continuation that is due and load
 * the next ad. Failed loads are repeated on a timer with growing waits. The showing flags allow
 * one full-screen ad at a time, doneAdsInterval spaces interstitials, and canShowAppOpenAds keeps
 * the app-open ad away while another is up. The in-game loop is one more caller of the same gate.
 */
#include "services/ads/AdsManager.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/TraceBus.h"
#include "engine/tasks/Awaiters.h"
#include "engine/tasks/Invoke.h"
#include "framework/data/DataManager.h"
#include "platform/Services.h"
#include "services/FirstInstance.h"
#include "services/ads/AppOpenAdManager.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/RemoteConfigControl.h"

namespace {

constexpr float kReloadAfterShowSeconds = 0.5f;
constexpr float kRewardedLoadAfterInitSeconds = 0.3f;
constexpr float kBannerAfterInitSeconds = 0.5f;
constexpr double kRewardDelaySeconds = 0.2;
constexpr int kLoopWarningAt = 5;
constexpr const char* kInterstitialEvent = "inter_ad";
constexpr const char* kRewardedEvent = "reward_ad";
constexpr const char* kBannerEvent = "banner_ad";

// 2^min(6, attempt) seconds: 2, 4, ... 64, and 64 for every later attempt.
float BackoffSeconds(int attempt) {
    // Callers raise their counter first, so the first retry waits 1 << 1 = 2 s. The clamp also
    // keeps the shift within int: attempt 40 counts as 6 and gives 64.
    return static_cast<float>(1 << std::clamp(attempt, 0, 6));
}

// Whole seconds of scaled time since the run started.
int WholeScaledSeconds() {
    // Capped before the cast, because converting a double beyond the int range is undefined.
    return static_cast<int>(std::min(engine::Time::CurrentTime(), static_cast<double>(INT_MAX)));
}

void RequireContinuation(const std::function<void()>& actionDone, const char* operation) {
    if (!actionDone) {
        throw engine::ArgumentError(std::string("AdsManager::") + operation +
                                    " needs a continuation to run after the ad");
    }
}

bool TutorialCompleted() {
    return DataManager::Instance().dataSave.isCompletedTutorial;
}

// The remote values as the registered component holds them; its built-in ones when none is.
const RemoteConfigControl& RemoteValues() {
    static const RemoteConfigControl builtIn;
    const RemoteConfigControl* config = RemoteConfigControl::instance.Get();
    return config != nullptr ? *config : builtIn;
}

// Looks the services up without creating them, unlike Services::Get. A null result covers both a
// missing runtime and a runtime without services.
platform::Services* InstalledServices() {
    engine::Runtime* runtime = engine::Runtime::TryCurrent();
    return runtime != nullptr ? runtime->GetSystem<platform::Services>() : nullptr;
}

}  // namespace

// --- Registration and the SDK ---------------------------------------------------------------

void AdsManager::OnCreate() {
    // A duplicate leaves before it touches anything shared; registered_ is not set for it, so its
    // OnDestroy will not clear the continuations of the manager in charge.
    if (!services::RegisterFirstInstance(instance, *this)) {
        return;
    }
    registered_ = true;
    // A fresh manager owes nothing to the requests of one that went before it in this process.
    ClearSharedState();
    platform::Services* services = InstalledServices();
    // Decided once, here: services added later do not wake an idle manager, which lets every show
    // request pass straight to its continuation.
    idle_ = services == nullptr;
    if (idle_) {
        return;
    }
    const platform::ServicesSettings& settings = services->Settings();
    MediationSdkKey = settings.mediationKey;
    InterstitialAdUnitId = settings.interstitialUnitId;
    RewardedAdUnitId = settings.rewardedUnitId;
    BannerAdUnitId = settings.bannerUnitId;

    AppOpenAdManager::Instance().LoadAd();
    platform::AdMediation& mediation = services->GetAdMediation();
    // The mediation may outlive this manager, so the handler holds a Ref and does nothing once the
    // manager is gone. Subscribing comes before InitializeSdk so that the event cannot be missed.
    const engine::Ref<AdsManager> self(this);
    mediation.initialized.Subscribe([self] {
        if (AdsManager* ads = self.Get()) {
            ads->OnSdkInitialized();
        }
    });
    mediation.SetSdkKey(MediationSdkKey);
    mediation.InitializeSdk();
}

void AdsManager::OnDestroy() {
    if (registered_) {
        ClearSharedState();
    }
}

void AdsManager::ClearSharedState() {
    actionRewarded = nullptr;
    actionFullAds = nullptr;
    forceAdsPosition.clear();
    rewardAdsPosition.clear();
}

// Looked up on each call rather than kept, so a mediation swapped in or a runtime taken down never
// leaves a stale pointer here. Callers must handle null.
platform::AdMediation* AdsManager::Mediation() const {
    if (idle_) {
        return nullptr;
    }
    platform::Services* services = InstalledServices();
    return services != nullptr ? &services->GetAdMediation() : nullptr;
}

void AdsManager::OnSdkInitialized() {
    engine::Log::Info("Ad mediation SDK initialised");
    // The SDK may report initialisation again after a reconnect; one set of handlers hears it.
    if (!handlersSubscribed_) {
        handlersSubscribed_ = true;
        SubscribeAdHandlers();
    }
    // The three loads are spread out: interstitial at once, rewarded after 0.3 s, banner after 0.5
    // s. Load failures from here on reschedule themselves.
    LoadInterstitial();
    engine::Invoke(
        *this, [this] { LoadRewardedAd(); }, kRewardedLoadAfterInitSeconds);
    engine::Invoke(
        *this, [this] { DelayInitBanner(); }, kBannerAfterInitSeconds);
}

void AdsManager::SubscribeAdHandlers() {
    platform::AdMediation& mediation = *Mediation();
    const engine::Ref<AdsManager> self(this);
    // Each handler reaches this manager only while it exists.
    const auto on = [self](void (*handler)(AdsManager&)) {
        // The generic parameter pack accepts and discards whatever an event passes, so one wrapper
        // fits signals with different arguments. The banner's load failure is written out by hand
        // below because it needs the error message.
        return [self, handler](auto&&...) {
            if (AdsManager* ads = self.Get()) {
                handler(*ads);
            }
        };
    };
    platform::FullScreenAdEvents& inter = mediation.interstitial;
    inter.loaded.Subscribe(on([](AdsManager& ads) { ads.OnInterstitialLoaded(); }));
    inter.loadFailed.Subscribe(on([](AdsManager& ads) { ads.OnInterstitialLoadFailed(); }));
    inter.displayFailed.Subscribe(on([](AdsManager& ads) { ads.OnInterstitialDisplayFailed(); }));
    inter.clicked.Subscribe(on([](AdsManager& ads) { ads.OnInterstitialClicked(); }));
    inter.hidden.Subscribe(on([](AdsManager& ads) { ads.OnInterstitialHidden(); }));

    platform::FullScreenAdEvents& rewarded = mediation.rewarded;
    rewarded.loaded.Subscribe(on([](AdsManager& ads) { ads.OnRewardedLoaded(); }));
    rewarded.loadFailed.Subscribe(on([](AdsManager& ads) { ads.OnRewardedLoadFailed(); }));
    rewarded.displayed.Subscribe(on([](AdsManager& ads) { ads.OnRewardedDisplayed(); }));
    rewarded.displayFailed.Subscribe(on([](AdsManager& ads) { ads.OnRewardedDisplayFailed(); }));
    rewarded.clicked.Subscribe(on([](AdsManager& ads) { ads.OnRewardedClicked(); }));
    rewarded.hidden.Subscribe(on([](AdsManager& ads) { ads.OnRewardedHidden(); }));
    rewarded.receivedReward.Subscribe(on([](AdsManager& ads) { ads.OnRewardedReceivedReward(); }));

    mediation.banner.loaded.Subscribe(on([](AdsManager& ads) { ads.OnBannerLoaded(); }));
    mediation.banner.loadFailed.Subscribe(
        [self](const std::string&, const platform::AdError& error) {
            if (AdsManager* ads = self.Get()) {
                ads->OnBannerLoadFailed(error.message);
            }
        });
}

void AdsManager::TryInitAndRequestAd() {
    platform::AdMediation* mediation = Mediation();
    if (mediation == nullptr) {
        return;
    }
    // The initialised handler subscribed at creation stays in place.
    if (CheckInternet() && !mediation->IsInitialized()) {
        mediation->SetSdkKey(MediationSdkKey);
        mediation->InitializeSdk();
    }
    // Before initialisation the rewarded call does nothing and waits for OnSdkInitialized to make
    // it, while the interstitial call schedules its own retry.
    LoadRewardedAd();
    LoadInterstitial();
    engine::Invoke(
        *this, [this] { DelayInitBanner(); }, kBannerAfterInitSeconds);
}

// --- Loads ----------------------------------------------------------------------------------

void AdsManager::LoadInterstitial() {
    platform::AdMediation* mediation = Mediation();
    if (mediation == nullptr) {
        return;
    }
    engine::Log::Info("Load Full Ads");
    if (!mediation->IsInitialized()) {
        // Shares the counter with failed loads, so the waits keep growing across both: 2 s, 4 s, 8
        // s, until a loaded ad resets it to 0.
        ++interstitialRetryAttempt;
        const float wait = BackoffSeconds(interstitialRetryAttempt);
        engine::Log::Info("Load Full Ads - the SDK is not initialised, retry in " +
                          std::to_string(static_cast<int>(wait)) + " s");
        engine::Invoke(
            *this, [this] { LoadInterstitial(); }, wait);
        return;
    }
    if (mediation->IsInterstitialReady(InterstitialAdUnitId)) {
        engine::Log::Info("Load Full Ads - AdsIsReady - Not Load");
        return;
    }
    mediation->LoadInterstitial(InterstitialAdUnitId);
    tracking_timeLoadAds = WholeScaledSeconds();
}

void AdsManager::LoadRewardedAd() {
    // An uninitialised SDK is not retried here, unlike for interstitials; the call delayed by
    // OnSdkInitialized makes the first load.
    platform::AdMediation* mediation = Mediation();
    if (mediation != nullptr && mediation->IsInitialized()) {
        mediation->LoadRewardedAd(RewardedAdUnitId);
    }
}

bool AdsManager::InterstitialReady() const {
    // Nothing can be shown over one of this manager's own full-screen ads, and a second request
    // would take the continuation of the one on screen.
    platform::AdMediation* mediation = Mediation();
    return mediation != nullptr && !interstitialShowing_ && !rewardedShowing_ &&
           mediation->IsInterstitialReady(InterstitialAdUnitId);
}

bool AdsManager::RewardedReady() const {
    platform::AdMediation* mediation = Mediation();
    return mediation != nullptr && !interstitialShowing_ && !rewardedShowing_ &&
           mediation->IsRewardedAdReady(RewardedAdUnitId);
}

// --- The interstitial gate and the rewarded call ---------------------------------------------
// The caller's continuation runs last on every path, after this manager's own state is settled:
// a step that throws or calls back into the manager finds it consistent.

void AdsManager::ShowAdUnit(std::function<void()> actionDone, const std::string& position,
                            bool ignore_ads_interval) {
    RequireContinuation(actionDone, "ShowAdUnit");
    engine::TraceBus::Emit("ad_call", {{"kind", "interstitial"},
                                       {"placement", position},
                                       {"ignore_ads_interval", ignore_ads_interval}});
    // Before the tutorial is done, or without services, the caller goes on at once and no ad state
    // changes.
    if (idle_ || !TutorialCompleted()) {
        actionDone();
        return;
    }
    // Banned before the outcome is known; the paths that show nothing lift the ban again, and the
    // show path leaves that to the hidden or display-failed event.
    canShowAppOpenAds = false;
    forceAdsPosition = position;
    if (!doneAdsInterval && !ignore_ads_interval) {
        LiftAppOpenBan();
        engine::Log::Info("miss time");
        actionDone();
        return;
    }
    if (InterstitialReady()) {
        engine::Log::Info("ad ready, show ad");
        // All state is set before the show call, so an event handler finds the continuation and
        // the flag in place however soon it runs. The interval stays closed until StartAdsInterval
        // runs at the end of the show and its wait is over.
        doneAdsInterval = false;
        actionFullAds = std::move(actionDone);
        interstitialShowing_ = true;
        Mediation()->ShowInterstitial(InterstitialAdUnitId);
        return;
    }
    LiftAppOpenBan();
    engine::Log::Info("ad not ready");
    LogAdEvent(kInterstitialEvent, CheckInternet() ? "InterstitialNotReady_InternetReady"
                                                   : "InterstitialNotReady_InternetNotReady");
    LogAdEvent(kInterstitialEvent, "InterstitialNotReady");
    LoadInterstitial();
    actionDone();
}

void AdsManager::ShowRewardVideo(std::function<void()> actionDone, const std::string& position) {
    RequireContinuation(actionDone, "ShowRewardVideo");
    engine::TraceBus::Emit("ad_call", {{"kind", "rewarded"}, {"placement", position}});
    if (idle_ || !TutorialCompleted()) {
        actionDone();
        return;
    }
    canShowAppOpenAds = false;
    rewardAdsPosition = position;
    // The rewarded ad pays through OnRewardedReceivedReward. If it is not ready, a ready
    // interstitial stands in, whatever the ads interval says, and its close runs the continuation.
    // With neither ready the continuation is not run, so no reward is given without an ad.
    if (RewardedReady()) {
        actionRewarded = std::move(actionDone);
        rewardOwed_ = true;
        rewardedShowing_ = true;
        Mediation()->ShowRewardedAd(RewardedAdUnitId);
        return;
    }
    if (InterstitialReady()) {
        doneAdsInterval = false;
        actionFullAds = std::move(actionDone);
        interstitialShowing_ = true;
        Mediation()->ShowInterstitial(InterstitialAdUnitId);
    } else {
        LiftAppOpenBan();
        ShowMessage("Ads not ready yet!");
    }
    std::string detail = "RewardedVideoAdNotReady_InternetReady";
    if (!CheckInternet()) {
        ShowMessage("No internet connection!");
        detail = "RewardedVideoAdNotReady_InternetNotReady";
    }
    LogAdEvent(kRewardedEvent, detail);
    LogAdEvent(kRewardedEvent, "RewardedVideoAdNotReady");
}

void AdsManager::StartAdsInterval() {
    doneAdsInterval = false;
    engine::Routines::Start(*this, IntervalWait(std::max(0, RemoteValues().ads_interval)));
}

engine::Routine AdsManager::IntervalWait(int seconds) {
    // Real time, so a paused or slowed game clock does not stretch the wait.
    co_await engine::Delay(static_cast<double>(seconds), engine::TimeBase::Real);
    doneAdsInterval = true;
}

// Taken by value: the routine keeps its own copy, so a later request that overwrites
// actionRewarded cannot change or lose this payment.
engine::Routine AdsManager::RewardAfterDelay(std::function<void()> reward) {
    co_await engine::Delay(kRewardDelaySeconds, engine::TimeBase::Real);
    reward();
}

void AdsManager::LiftAppOpenBan() {
    // Computed from the flags rather than set to true, because a request refused while another ad
    // is on screen also comes through here and must not lift that ad's ban.
    canShowAppOpenAds = !interstitialShowing_ && !rewardedShowing_;
}

// --- Interstitial events --------------------------------------------------------------------

void AdsManager::OnInterstitialLoaded() {
    interstitialRetryAttempt = 0;
    LogAdEvent(kInterstitialEvent, "InterstitialAdLoadedEvent");
    LogAdEvent(kInterstitialEvent, "InterstitialAdLoadedEvent_TimeLoad_" +
                                       std::to_string(WholeScaledSeconds() - tracking_timeLoadAds));
}

void AdsManager::OnInterstitialLoadFailed() {
    ++interstitialRetryAttempt;
    engine::Invoke(
        *this, [this] { LoadInterstitial(); }, BackoffSeconds(interstitialRetryAttempt));
    LogAdEvent(kInterstitialEvent, "InterstitialAdLoadFailedEvent");
}

void AdsManager::OnInterstitialDisplayFailed() {
    // The slot is emptied first, so the continuation may ask for another ad and store its own
    // without being overwritten. A failed display still lets the caller go on, and still restarts
    // the interval.
    std::function<void()> pending = std::exchange(actionFullAds, nullptr);
    interstitialShowing_ = false;
    StartAdsInterval();
    LiftAppOpenBan();
    engine::Invoke(
        *this, [this] { LoadInterstitial(); }, kReloadAfterShowSeconds);
    LogAdEvent(kInterstitialEvent, "InterstitialAdShowFailedEvent");
    if (pending) {
        pending();
    }
}

void AdsManager::OnInterstitialClicked() {
    LogAdEvent(kInterstitialEvent, "InterstitialAdClickEvent");
    LogAdEvent(kInterstitialEvent, "InterstitialAdClickEvent_" + forceAdsPosition);
}

void AdsManager::OnInterstitialHidden() {
    std::function<void()> pending = std::exchange(actionFullAds, nullptr);
    // A repeated close event finds the slot empty, so it neither restarts the interval nor runs
    // the continuation twice.
    if (pending) {
        StartAdsInterval();
    }
    interstitialShowing_ = false;
    LiftAppOpenBan();
    engine::Invoke(
        *this, [this] { LoadInterstitial(); }, kReloadAfterShowSeconds);
    LogAdEvent(kInterstitialEvent, "InterstitialAdClosedEvent");
    LogAdEvent(kInterstitialEvent, "InterstitialAdClosedEvent_" + forceAdsPosition);
    if (pending) {
        pending();
    }
}

// --- Rewarded events ------------------------------------------------------------------------

void AdsManager::OnRewardedLoaded() {
    engine::Log::Info("Rewarded ad loaded");
    rewardedRetryAttempt = 0;
    LogAdEvent(kRewardedEvent, "RewardedVideoAdLoadSuccessEvent");
}

void AdsManager::OnRewardedLoadFailed() {
    ++rewardedRetryAttempt;
    engine::Invoke(
        *this, [this] { LoadRewardedAd(); }, BackoffSeconds(rewardedRetryAttempt));
    LogAdEvent(kRewardedEvent, "RewardedVideoAdLoadFailedEvent");
}

void AdsManager::OnRewardedDisplayed() {
    engine::Invoke(
        *this, [this] { LoadRewardedAd(); }, kReloadAfterShowSeconds);
    LogAdEvent(kRewardedEvent, "RewardedVideoAdDisplayedEvent");
}

void AdsManager::OnRewardedDisplayFailed() {
    engine::Invoke(
        *this, [this] { LoadRewardedAd(); }, kReloadAfterShowSeconds);
    rewardedShowing_ = false;
    // Nothing was watched, so a reward event arriving after this pays nothing; the continuation
    // stays unrun.
    rewardOwed_ = false;
    LiftAppOpenBan();
    LogAdEvent(kRewardedEvent, "RewardedVideoAdShowFailedEvent");
}

void AdsManager::OnRewardedClicked() {
    engine::Log::Info("Rewarded ad clicked");
}

void AdsManager::OnRewardedHidden() {
    engine::Invoke(
        *this, [this] { LoadRewardedAd(); }, kReloadAfterShowSeconds);
    // A reward the SDK reports after the close is still the one this show owes.
    rewardedShowing_ = false;
    LiftAppOpenBan();
    LogAdEvent(kRewardedEvent, "RewardedVideoAdDismissedEvent");
}

void AdsManager::OnRewardedReceivedReward() {
    // One reward per show, the one of the request that showed it, however often the SDK
    // reports it. The ad is still up: only its close lifts the app-open ban.
    if (rewardOwed_ && actionRewarded) {
        rewardOwed_ = false;
        engine::Routines::Start(*this, RewardAfterDelay(actionRewarded));
    }
    // The wait is shared with interstitials, so a rewarded ad also holds back the next
    // interstitial that respects the interval.
    StartAdsInterval();
    LogAdEvent(kRewardedEvent, "RewardedVideoAdRewardedEvent");
    LogAdEvent(kRewardedEvent, "RewardedVideoAdRewardedEvent_" + rewardAdsPosition);
}

// --- Banner ---------------------------------------------------------------------------------

void AdsManager::DelayInitBanner() {
    if (platform::AdMediation* mediation = Mediation()) {
        mediation->CreateBanner(BannerAdUnitId, platform::BannerPosition::TopCenter);
        mediation->SetBannerExtraParameter(BannerAdUnitId, "adaptive_banner", "false");
    }
}

void AdsManager::ShowBanner() {
    if (platform::AdMediation* mediation = Mediation()) {
        mediation->ShowBanner(BannerAdUnitId);
    }
}

void AdsManager::HideBanner() {
    if (platform::AdMediation* mediation = Mediation()) {
        mediation->HideBanner(BannerAdUnitId);
    }
}

void AdsManager::OnBannerLoaded() {
    bannerRetryAttempt = 0;
    engine::Log::Info("Banner Loaded:" + BannerAdUnitId);
    LogAdEvent(kBannerEvent, "banner_loaded");
}

void AdsManager::OnBannerLoadFailed(const std::string& error) {
    ++bannerRetryAttempt;
    // A retry creates the banner anew through DelayInitBanner, on the same 2, 4, ... 64 s waits as
    // the other kinds.
    engine::Invoke(
        *this, [this] { DelayInitBanner(); }, BackoffSeconds(bannerRetryAttempt));
    LogAdEvent(kBannerEvent, "banner_load_fail", error);
}

// --- In-game ad loop --------------------------------------------------------------------------

void AdsManager::CooldownAdsIngame() {
    // Stopping first keeps a single loop running, whoever calls this and however often.
    StopCooldownAdsIngame();
    coroutine_IngameAds = engine::Routines::Start(*this, IngameAdsLoop());
}

void AdsManager::StopCooldownAdsIngame() {
    engine::Routines::Stop(coroutine_IngameAds);
}

engine::Routine AdsManager::IngameAdsLoop() {
    // The count drops before it is compared, one step per tick. From 30 the warning comes at tick
    // 25 and the ad at tick 30; from 5 there is an ad but no warning; from 0 or less neither
    // comes, because the first value compared is already below zero.
    cooldown_interval = RemoteValues().ads_inters_loop;
    // Until the restart stops it, the routine counts on below zero and does nothing more.
    for (;;) {
        co_await engine::Delay(1.0);
        // The floor keeps the decrement below from overflowing int.
        if (cooldown_interval == INT_MIN) {
            continue;
        }
        --cooldown_interval;
        if (cooldown_interval == kLoopWarningAt) {
            if (InterstitialReady()) {
                // Copied before the call, so a handler may replace or clear actionIngameAnoyingAds
                // while it runs.
                if (const std::function<void(bool)> warn = actionIngameAnoyingAds) {
                    warn(true);
                }
            } else {
                LoadInterstitial();
            }
        } else if (cooldown_interval == 0) {
            // The continuation may run much later, after the ad, when the manager could be gone,
            // or at once inside ShowAdUnit when no ad is shown. In the second case
            // CooldownAdsIngame stops the very routine that is calling it. The warning is taken
            // back either way.
            const engine::Ref<AdsManager> self(this);
            // The interval is respected here: while it is running, the round passes without an ad
            // and the countdown starts over.
            ShowAdUnit(
                [self] {
                    if (const std::function<void(bool)> warn = actionIngameAnoyingAds) {
                        warn(false);
                    }
                    if (AdsManager* ads = self.Get()) {
                        ads->CooldownAdsIngame();
                    }
                },
                "loop_ads", false);
        }
    }
}

// --- Device calls, analytics and resume -------------------------------------------------------

void AdsManager::ShowMessage(const std::string& msg) {
    if (platform::Services* services = InstalledServices()) {
        services->GetDeviceBridge().ShowToast(msg, platform::ToastDuration::Short);
    } else {
        engine::Log::Info("Toast: " + msg);
    }
}

bool AdsManager::CheckInternet() const {
    platform::Services* services = InstalledServices();
    return services != nullptr && services->GetReachability().IsReachable();
}

void AdsManager::LogAdEvent(const std::string& evName, const std::string& placement,
                            const std::string& error) {
    if (AnalyticsManager* analytics = AnalyticsManager::instance.Get()) {
        analytics->LogAdsEvent(evName, placement, error);
    }
}

void AdsManager::OnApplicationPause(bool paused) {
    // Acts on the return to the foreground alone. canShowAppOpenAds is false while a full-screen
    // ad of this manager is up, so coming back from that ad does not open another on top.
    if (idle_ || paused || !canShowAppOpenAds || instance.Get() != this) {
        return;
    }
    AppOpenAdManager::Instance().ShowAdIfAvailable([] {});
}
