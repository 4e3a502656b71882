/*
 * Requests a native ad at start and carries it from the loader's callback to the scene through
 * nativeAd and nativeAdLoaded. The callback stores the ad before raising the flag; OnUpdate lowers
 * the flag and fills the views, so an ad already shown is not bound again each frame.
 */
#include "services/ads/NativeAdsUI.h"

#include "engine/core/Runtime.h"
#include "platform/MobileAds.h"
#include "platform/Services.h"

namespace {

platform::Services* InstalledServices() {
    engine::Runtime* runtime = engine::Runtime::TryCurrent();
    return runtime != nullptr ? runtime->GetSystem<platform::Services>() : nullptr;
}

}  // namespace

// The unit id is read once, here; services installed later leave it empty.
NativeAdsUI::NativeAdsUI() {
    if (platform::Services* services = InstalledServices()) {
        _adsID = services->Settings().nativeUnitId;
    }
}

// Defined here because destroying adLoader_ needs the complete loader type, which the header only
// forward-declares.
NativeAdsUI::~NativeAdsUI() = default;

void NativeAdsUI::OnStart() {
    RequestNativeAd();
    // Hiding after the request loses nothing: an ad that has already arrived waits in the flag for
    // OnUpdate.
    _content->SetActive(false);
}

void NativeAdsUI::RequestNativeAd() {
    platform::Services* services = InstalledServices();
    if (services == nullptr) {
        return;
    }
    adLoader_ = services->GetMobileAds().CreateNativeAdLoader(_adsID);
    adLoader_->ForNativeAd();
    // An answer that comes after the panel is gone finds this reference empty and is dropped.
    const engine::Ref<NativeAdsUI> self(this);
    // The service may answer from another thread on a device: the handler only hands the ad to
    // the next update. Failures and clicks change nothing; there is no retry.
    adLoader_->loaded.Subscribe([self](const std::shared_ptr<platform::NativeAd>& ad) {
        if (NativeAdsUI* panel = self.Get()) {
            panel->nativeAd = ad;
            panel->nativeAdLoaded = true;
        }
    });
    adLoader_->LoadAd(platform::AdRequest{});
}

void NativeAdsUI::OnUpdate() {
    if (!nativeAdLoaded) {
        return;
    }
    nativeAdLoaded = false;
    _content->SetActive(true);
    _icon->sprite = nativeAd->GetIconTexture().name;
    _adChoices->sprite = nativeAd->GetAdChoicesLogoTexture().name;
    _adCallToAction->SetText(nativeAd->GetCallToActionText());
    _adHeadline->SetText(nativeAd->GetHeadlineText());
    _adAdvertiser->SetText(nativeAd->GetAdvertiserText());
    nativeAd->RegisterIconImageGameObject(_icon->GetGameObject());
    nativeAd->RegisterAdChoicesLogoGameObject(_adChoices->GetGameObject());
    nativeAd->RegisterHeadlineTextGameObject(_adHeadline->GetGameObject());
    nativeAd->RegisterCallToActionTextGameObject(_adCallToAction->GetGameObject());
    nativeAd->RegisterAdvertiserTextGameObject(_adAdvertiser->GetGameObject());
}
