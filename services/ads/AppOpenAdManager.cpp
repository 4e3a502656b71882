#include "services/ads/AppOpenAdManager.h"

#include "engine/core/Errors.h"
#include "engine/core/TraceBus.h"

AppOpenAdManager& AppOpenAdManager::Instance() {
    static AppOpenAdManager instance;
    return instance;
}

void AppOpenAdManager::ShowAdIfAvailable(std::function<void()> actionDone) {
    if (!actionDone) {
        throw engine::ArgumentError(
            "AppOpenAdManager::ShowAdIfAvailable needs a continuation to run after the ad");
    }
    engine::TraceBus::Emit("ad_call", {{"kind", "app_open"}});
    // Inside the call on purpose: with no ad to show there is no device event to wait for, so
    // nothing is handed over to a later frame.
    actionDone();
}
