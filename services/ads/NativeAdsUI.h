#pragma once
// NativeAdsUI: a panel that asks the mobile-ads service for one native ad when it starts, keeps
// its content hidden until an ad arrives, and then fills and registers its five views. The load
// handler only stores the ad and raises a flag; the scene is touched in the next frame's update.
// A panel asks once in its life and shows at most one ad, the last one received.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace platform {
class NativeAd;
class NativeAdLoader;
}  // namespace platform

class NativeAdsUI : public engine::Component {
public:
    ENGINE_TYPE_NAME("NativeAdsUI")

    // The panel's content, hidden until an ad arrives.
    engine::Ref<engine::GameObject> _content;
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::Image> _adChoices;
    engine::Ref<engine::Label> _adHeadline;
    engine::Ref<engine::Label> _adCallToAction;
    engine::Ref<engine::Label> _adAdvertiser;

    // The native ad unit id, from the installed mobile-ads service's settings (empty without one).
    NativeAdsUI();
    ~NativeAdsUI() override;

    // Builds an ad loader for `_adsID` and loads one ad with an empty request.
    void RequestNativeAd();

    const std::string& GetAdsID() const { return _adsID; }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    std::string _adsID;
    bool nativeAdLoaded = false;
    std::shared_ptr<platform::NativeAd> nativeAd;
    // Kept while it may still answer.
    std::unique_ptr<platform::NativeAdLoader> adLoader_;
};
