#include "services/ads/NativeAdsUI.h"

#include "platform/MobileAds.h"

NativeAdsUI::NativeAdsUI() = default;
NativeAdsUI::~NativeAdsUI() = default;

void NativeAdsUI::RequestNativeAd() {}

void NativeAdsUI::OnStart() {
    RequestNativeAd();
    if (_content) {
        _content->SetActive(false);
    }
}

void NativeAdsUI::OnUpdate() {}
