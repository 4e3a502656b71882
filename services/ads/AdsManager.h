#pragma once
// AdsManager: the game's front to the interstitial and rewarded ads. Callers name a placement and
// pass their next step as a continuation. It lives on the persistent "Services" object and is
// reached through `instance`.
//
// Until the ad services are wired in no ad is ever shown, so both calls run the continuation at
// once. Each call is announced on the trace bus as "ad_call" with its kind and placement, and
// the interstitial's with its interval flag ("ignore_ads_interval").

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class AdsManager : public engine::Component {
public:
    ENGINE_TYPE_NAME("AdsManager")

    // The registered component: the first one created (see services::RegisterFirstInstance).
    static inline engine::Ref<AdsManager> instance;

    // App-open ads may be shown. False while an ad of this manager is requested or on screen; the
    // loading scene sets it true.
    bool canShowAppOpenAds = true;

    // The interstitial gate. `actionDone` (not null, else engine::ArgumentError) runs exactly
    // once; `position` names the placement; `ignore_ads_interval` skips the wait between ads.
    void ShowAdUnit(std::function<void()> actionDone, const std::string& position,
                    bool ignore_ads_interval = false);
    // The rewarded call: `actionDone` is the reward (not null, else engine::ArgumentError) and runs
    // at most once.
    void ShowRewardVideo(std::function<void()> actionDone, const std::string& position);

protected:
    void OnCreate() override;
};
