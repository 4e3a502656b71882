#pragma once
// BannerAdsLoader: shows the banner while it is enabled and hides it when disabled. The screens
// that carry one decide where the banner is up; with no registered AdsManager it does nothing.

#include "engine/core/Component.h"
#include "platform/AdMediation.h"

class BannerAdsLoader : public engine::Component {
public:
    ENGINE_TYPE_NAME("BannerAdsLoader")

    // Where the screen would like the banner; authored with the screen, read by no step (the
    // banner is always made at the top centre).
    platform::BannerPosition _bannerPosition = platform::BannerPosition::TopCenter;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
