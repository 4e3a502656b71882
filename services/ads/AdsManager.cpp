#include "services/ads/AdsManager.h"

#include "engine/core/Errors.h"
#include "engine/core/TraceBus.h"
#include "services/FirstInstance.h"

namespace {

void RequireContinuation(const std::function<void()>& actionDone, const char* operation) {
    if (!actionDone) {
        throw engine::ArgumentError(std::string("AdsManager::") + operation +
                                    " needs a continuation to run after the ad");
    }
}

}  // namespace

void AdsManager::OnCreate() {
    services::RegisterFirstInstance(instance, *this);
}

void AdsManager::OnDestroy() {}

void AdsManager::OnApplicationPause(bool paused) {
    (void)paused;
}

platform::AdMediation* AdsManager::Mediation() const {
    return nullptr;
}

void AdsManager::ShowAdUnit(std::function<void()> actionDone, const std::string& position,
                            bool ignore_ads_interval) {
    RequireContinuation(actionDone, "ShowAdUnit");
    engine::TraceBus::Emit("ad_call", {{"kind", "interstitial"},
                                       {"placement", position},
                                       {"ignore_ads_interval", ignore_ads_interval}});
    actionDone();
}

void AdsManager::ShowRewardVideo(std::function<void()> actionDone, const std::string& position) {
    RequireContinuation(actionDone, "ShowRewardVideo");
    engine::TraceBus::Emit("ad_call", {{"kind", "rewarded"}, {"placement", position}});
    actionDone();
}

void AdsManager::TryInitAndRequestAd() {}
void AdsManager::LoadInterstitial() {}
void AdsManager::CooldownAdsIngame() {}
void AdsManager::StopCooldownAdsIngame() {}
void AdsManager::ShowMessage(const std::string& msg) {
    (void)msg;
}
bool AdsManager::CheckInternet() const {
    return false;
}
void AdsManager::ShowBanner() {}
void AdsManager::HideBanner() {}
