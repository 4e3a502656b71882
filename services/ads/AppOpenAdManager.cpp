/*
 * Loads an app-open ad, shows it on request and runs the caller's continuation once. A successful
 * load fills `ad`; a show request copies it to `showing_` and parks the continuation in
 * `actionFullAds`, where the first event of that ad picks it up. Dismissal or a failed
 * presentation clears the show state and starts the next load, so after the first LoadAd each show
 * leads to another request. Callbacks reach the manager only through a weak reference to `alive_`.
 */
#include "services/ads/AppOpenAdManager.h"

#include <string>
#include <utility>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TraceBus.h"
#include "platform/MobileAds.h"
#include "platform/Services.h"
#include "services/ads/AdsManager.h"
#include "services/analytics/RemoteConfigControl.h"

namespace {

platform::Services* InstalledServices() {
    engine::Runtime* runtime = engine::Runtime::TryCurrent();
    return runtime != nullptr ? runtime->GetSystem<platform::Services>() : nullptr;
}

// Calls `handler` on the manager while it exists.
template <class Handler>
auto WhileManagerLives(const std::shared_ptr<AppOpenAdManager*>& alive, Handler handler) {
    // The manager holds the lasting strong reference, so once it is destroyed `lock()` yields null
    // and a late callback does nothing. Capturing `alive` itself would keep the stored pointer
    // reachable after its target is gone.
    return [weak = std::weak_ptr<AppOpenAdManager*>(alive), handler](auto&&... args) {
        if (const std::shared_ptr<AppOpenAdManager*> manager = weak.lock()) {
            handler(**manager, args...);
        }
    };
}

}  // namespace

AppOpenAdManager& AppOpenAdManager::Instance() {
    return engine::Runtime::Current().GetOrAddSystem<AppOpenAdManager>();
}

AppOpenAdManager::~AppOpenAdManager() = default;

void AppOpenAdManager::LoadAd() {
    platform::Services* services = InstalledServices();
    if (services == nullptr) {
        return;
    }
    services->GetMobileAds().LoadAppOpenAd(
        services->Settings().appOpenUnitId, platform::ScreenOrientation::Portrait,
        platform::AdRequest{},
        WhileManagerLives(alive_, [](AppOpenAdManager& self,
                                     const std::shared_ptr<platform::AppOpenAd>& loaded,
                                     const platform::MobileAdError* error) {
            self.retired_.reset();
            // A failed load leaves `ad` as it was, so an ad already held can still be shown.
            if (error != nullptr || loaded == nullptr) {
                engine::Log::Info("Failed to load the ad. (reason: " +
                                  (error != nullptr ? error->GetMessage() : std::string()) + ")");
                return;
            }
            self.ad = loaded;
        }));
}

void AppOpenAdManager::ShowAdIfAvailable(std::function<void()> actionDone) {
    if (!actionDone) {
        throw engine::ArgumentError(
            "AppOpenAdManager::ShowAdIfAvailable needs a continuation to run after the ad");
    }
    engine::TraceBus::Emit("ad_call", {{"kind", "app_open"}});
    // A missing manager forbids nothing: without them there is no ad to show either.
    RemoteConfigControl* config = RemoteConfigControl::instance.Get();
    AdsManager* ads = AdsManager::instance.Get();
    // Either switch alone refuses the ad: with `appOpenAds` 1 but `canShowAppOpenAds` false the
    // continuation runs now, and a held ad stays for a later call.
    if ((config != nullptr && config->appOpenAds == 0) ||
        (ads != nullptr && !ads->canShowAppOpenAds)) {
        if (config != nullptr) {
            config->isStart = false;
        }
        actionDone();
        return;
    }
    // The ad stays in `ad` while on screen, so availability alone would let a second call show it
    // again and overwrite the first caller's pending continuation.
    if (!IsAdAvailable() || isShowingAd) {
        actionDone();
        return;
    }
    // Each ad is shown once, so its handlers are subscribed once.
    SubscribeHandlers(*ad);
    // The continuation and show state are set before Show(), so an event raised from inside that
    // call already finds them.
    actionFullAds = std::move(actionDone);
    isShowingAd = true;
    showing_ = ad;
    ad->Show();
}

void AppOpenAdManager::SubscribeHandlers(platform::AppOpenAd& shown) {
    // Events of an ad that is no longer on show (dismissed or failed before) change nothing.
    const platform::AppOpenAd* which = &shown;
    // Captures only the address, for comparison; a shared pointer here would make the ad's own
    // handlers keep it alive.
    const auto held = [which](const AppOpenAdManager& self) {
        return self.showing_.get() == which;
    };
    shown.presented.Subscribe(WhileManagerLives(alive_, [held](AppOpenAdManager& self) {
        engine::Log::Info("Displayed app open ad");
        if (held(self)) {
            self.isShowingAd = true;
            self.RunPending();
        }
    }));
    shown.impressionRecorded.Subscribe(WhileManagerLives(
        alive_, [](AppOpenAdManager&) { engine::Log::Info("Recorded ad impression"); }));
    shown.paid.Subscribe(
        WhileManagerLives(alive_, [held](AppOpenAdManager& self, const platform::AdValue& value) {
            if (held(self)) {
                self.RunPending();
            }
            engine::Log::Info("Received paid event. (currency: " + value.currencyCode +
                              ", value: " + std::to_string(value.valueMicros));
        }));
    shown.dismissed.Subscribe(WhileManagerLives(alive_, [held](AppOpenAdManager& self) {
        engine::Log::Info("Closed app open ad");
        if (held(self)) {
            self.RetireAd();
        }
    }));
    shown.failedToPresent.Subscribe(WhileManagerLives(
        alive_, [held](AppOpenAdManager& self, const platform::MobileAdError& error) {
            engine::Log::Info("Failed to present the ad (reason: " + error.GetMessage() + ")");
            if (held(self)) {
                self.RetireAd();
            }
        }));
}

void AppOpenAdManager::RetireAd() {
    // A load that answered during the show may hold a fresh ad by now; that one stays.
    if (ad == showing_) {
        ad = nullptr;
    }
    retired_ = std::move(showing_);
    showing_ = nullptr;
    isShowingAd = false;
    LoadAd();
    // Runs last, so a continuation that asks for another ad finds the previous show fully ended.
    RunPending();
}

void AppOpenAdManager::RunPending() {
    // Emptied before the call, so a continuation that re-enters the manager cannot be run twice,
    // and one it newly stores is not wiped.
    std::function<void()> pending = std::exchange(actionFullAds, nullptr);
    if (pending) {
        pending();
    }
}
