/*
 * Forwards each ad request to the AdsManager found at that moment, moving the caller's
 * continuation into the call.
 */
#include "game/app/AdRequests.h"

#include <utility>

#include "engine/core/Log.h"
#include "services/ads/AdsManager.h"

namespace AdRequests {

namespace {

// Looked up anew for each request, with nothing cached; a null result tells the caller to skip.
AdsManager* Front(const std::string& placement) {
    AdsManager* ads = AdsManager::instance.Get();
    if (ads == nullptr) {
        engine::Log::Error("No AdsManager, the \"" + placement + "\" request is skipped");
    }
    return ads;
}

}  // namespace

void Interstitial(const std::string& placement, std::function<void()> actionDone) {
    if (AdsManager* ads = Front(placement)) {
        // Without a manager, actionDone is dropped unrun.
        ads->ShowAdUnit(std::move(actionDone), placement, false);
    }
}

void Rewarded(const std::string& placement, std::function<void()> reward) {
    if (AdsManager* ads = Front(placement)) {
        ads->ShowRewardVideo(std::move(reward), placement);
    }
}

}  // namespace AdRequests
