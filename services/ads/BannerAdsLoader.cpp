/*
 * Ties the banner to this component's enabled state, looking AdsManager up afresh on every change.
 */
#include "services/ads/BannerAdsLoader.h"

#include "services/ads/AdsManager.h"

void BannerAdsLoader::OnEnable() {
    if (AdsManager* ads = AdsManager::instance.Get()) {
        ads->ShowBanner();
    }
}

void BannerAdsLoader::OnDisable() {
    if (AdsManager* ads = AdsManager::instance.Get()) {
        ads->HideBanner();
    }
}
