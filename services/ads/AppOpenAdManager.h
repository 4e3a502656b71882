#pragma once
// AppOpenAdManager: the app-open ad of the mobile-ads service, offered at the end of the loading
// scene and whenever the application resumes. It keeps at most one loaded ad. One manager exists
// per runtime, made on first use and owned by the runtime, so it lives for the rest of the run.
//
// Each continuation given to ShowAdIfAvailable runs exactly once: when the ad appears (or at the
// first of paid, dismissed or failed to present, if one comes first), or at once when no ad is
// shown. A call made while an ad is being shown (from the show request until it is dismissed or
// fails) runs its own continuation at once. Every call is announced on the trace bus as "ad_call"
// of kind "app_open". With no mobile-ads service installed there is never an ad to show.

#include <functional>
#include <memory>

#include "engine/core/FrameSystem.h"

namespace platform {
class AppOpenAd;
}

class AppOpenAdManager final : public engine::FrameSystem {
public:
    // The current runtime's manager, made on first use (std::logic_error without a runtime).
    static AppOpenAdManager& Instance();

    // Asks the mobile-ads service for one app-open ad; a later success replaces the held one. A
    // failure is logged and not retried.
    void LoadAd();
    // Shows the held ad when app-open ads are allowed: the remote switch `appOpenAds` is not 0 and
    // AdsManager::canShowAppOpenAds holds. `actionDone` (not null, else engine::ArgumentError)
    // runs exactly once.
    void ShowAdIfAvailable(std::function<void()> actionDone);

    AppOpenAdManager() = default;
    ~AppOpenAdManager() override;
    AppOpenAdManager(const AppOpenAdManager&) = delete;
    AppOpenAdManager& operator=(const AppOpenAdManager&) = delete;

private:
    bool IsAdAvailable() const { return ad != nullptr; }
    // Runs and clears the pending continuation, if any.
    void RunPending();
    // Drops the ad on show after its dismissal or presentation failure, asks for the next one and
    // runs the pending continuation.
    void RetireAd();
    void SubscribeHandlers(platform::AppOpenAd& shown);

    std::shared_ptr<platform::AppOpenAd> ad;
    // The ad on show, from the show request until it is dismissed or fails to present.
    std::shared_ptr<platform::AppOpenAd> showing_;
    // The last ad dismissed or failed, kept until the next load answers: it would be let go of
    // from inside its own event otherwise.
    std::shared_ptr<platform::AppOpenAd> retired_;
    // From the show request until the ad is dismissed or fails to present.
    bool isShowingAd = false;
    std::function<void()> actionFullAds;
    // Tells the load completions and ad events of a manager that is gone to do nothing.
    std::shared_ptr<AppOpenAdManager*> alive_ = std::make_shared<AppOpenAdManager*>(this);
};
