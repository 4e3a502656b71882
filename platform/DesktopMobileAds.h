#pragma once
// The mobile-ads SDK on a desktop: app-open and native loads answer after their latency by their
// fill sequences; an app-open ad stays up for its show seconds (or fails to present). Calls and
// events go to the trace as "ad_request" and "ad_event".

#include "platform/EventQueue.h"
#include "platform/MobileAds.h"
#include "platform/ServicesConfig.h"

namespace platform {

class DesktopMobileAds : public MobileAds {
public:
    DesktopMobileAds(const ServicesConfig& config, std::shared_ptr<EventQueue> queue);
    ~DesktopMobileAds() override;

    void LoadAppOpenAd(const std::string& adUnitId, ScreenOrientation orientation,
                       const AdRequest& request, AppOpenLoadCallback completion) override;
    std::unique_ptr<NativeAdLoader> CreateNativeAdLoader(const std::string& adUnitId) override;

private:
    const ServicesConfig& config_;
    std::shared_ptr<EventQueue> queue_;
    int appOpenLoads_ = 0;
    // Shared by every loader, so a fill sequence runs across panels.
    std::shared_ptr<int> nativeLoads_;
};

}  // namespace platform
