#include "services/ads/AppOpenAdManager.h"

#include "engine/core/Errors.h"
#include "engine/core/Runtime.h"
#include "engine/core/TraceBus.h"
#include "platform/MobileAds.h"

AppOpenAdManager& AppOpenAdManager::Instance() {
    return engine::Runtime::Current().GetOrAddSystem<AppOpenAdManager>();
}

AppOpenAdManager::~AppOpenAdManager() = default;

void AppOpenAdManager::LoadAd() {}

void AppOpenAdManager::ShowAdIfAvailable(std::function<void()> actionDone) {
    if (!actionDone) {
        throw engine::ArgumentError(
            "AppOpenAdManager::ShowAdIfAvailable needs a continuation to run after the ad");
    }
    engine::TraceBus::Emit("ad_call", {{"kind", "app_open"}});
    actionDone();
}

void AppOpenAdManager::RunPending() {}
