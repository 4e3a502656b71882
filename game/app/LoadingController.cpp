/*
 * Leads from the loading scene to the home scene, either directly or after a delay that ends with
 * an app-open ad offer.
 */
#include "game/app/LoadingController.h"

#include <algorithm>

#include "engine/tween/Tweens.h"
#include "game/app/SceneTransition.h"
#include "services/ads/AdsManager.h"
#include "services/ads/AppOpenAdManager.h"
#include "services/analytics/RemoteConfigControl.h"

void LoadingController::OnStart() {
    const RemoteConfigControl& config = *RemoteConfigControl::instance;
    // Any value other than 1, not just 0, skips both the wait and the ad.
    if (config.appOpenAds != 1) {
        LoadHome();
        return;
    }
    // A negative wait authored in a template counts as none.
    const float delay = static_cast<float>(std::max(0, config.time_load_startapp));
    // A setting of 5 waits 5 seconds, and -3 waits 0. The callback captures nothing, as LoadHome
    // is static, so it does not depend on this component.
    engine::Tweens::DelayedCall(delay, [] {
        AdsManager::instance->canShowAppOpenAds = true;
        AppOpenAdManager::Instance().ShowAdIfAvailable(
            [] { AdsManager::instance->canShowAppOpenAds = true; });
        LoadHome();
    }).SetRealTime();
}

void LoadingController::LoadHome() {
    SceneTransition& transition = SceneTransition::Instance();
    engine::StartTask(transition.Transition(kHomeBuildIndex), &transition);
}
