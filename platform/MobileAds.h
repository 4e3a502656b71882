#pragma once
// The mobile-ads SDK: app-open ads and native ads. Loads take an (empty) ad request and answer in a
// later frame; the ads' own events also arrive in later frames. The real SDK may call from another
// thread; this layer always delivers on the main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Signal.h"

namespace engine {
class GameObject;
}

namespace platform {

// Targeting of a load; the game always sends an empty one.
struct AdRequest {
    std::vector<std::string> keywords;
};

enum class ScreenOrientation { Portrait, Landscape };

struct MobileAdError {
    int code = 0;
    std::string message;
    const std::string& GetMessage() const { return message; }
};

// What an impression earned: `valueMicros` in millionths of the currency unit.
struct AdValue {
    std::string currencyCode;
    int64_t valueMicros = 0;
};

// One loaded app-open ad. Show() presents it: `presented`, `impressionRecorded` and `paid`, then
// `dismissed` when the player closes it; or `failedToPresent`. An ad can be shown once.
class AppOpenAd {
public:
    virtual ~AppOpenAd() = default;
    virtual void Show() = 0;
    // Drops the handlers (the ad itself stays valid).
    virtual void Destroy() = 0;

    Signal<> presented;
    Signal<const MobileAdError&> failedToPresent;
    Signal<> dismissed;
    Signal<> impressionRecorded;
    Signal<const AdValue&> paid;
};

// An image of a native ad (the desktop has no pixels: a name and a size).
struct AdImage {
    std::string name;
    int width = 0;
    int height = 0;
};

// One native ad: its texts and images, and the scene objects that show them. A Register* call
// returns false for a missing object.
class NativeAd {
public:
    virtual ~NativeAd() = default;
    virtual std::string GetHeadlineText() const = 0;
    virtual std::string GetCallToActionText() const = 0;
    virtual std::string GetAdvertiserText() const = 0;
    virtual AdImage GetIconTexture() const = 0;
    virtual AdImage GetAdChoicesLogoTexture() const = 0;
    virtual bool RegisterIconImageGameObject(engine::GameObject* view) = 0;
    virtual bool RegisterAdChoicesLogoGameObject(engine::GameObject* view) = 0;
    virtual bool RegisterHeadlineTextGameObject(engine::GameObject* view) = 0;
    virtual bool RegisterCallToActionTextGameObject(engine::GameObject* view) = 0;
    virtual bool RegisterAdvertiserTextGameObject(engine::GameObject* view) = 0;
};

// Loads native ads for one unit id. Set up with ForNativeAd() before LoadAd; each load answers
// with `loaded` or `failedToLoad`. `clicked` comes when the player taps a shown ad.
class NativeAdLoader {
public:
    virtual ~NativeAdLoader() = default;
    virtual NativeAdLoader& ForNativeAd() = 0;
    virtual void LoadAd(const AdRequest& request) = 0;

    Signal<const std::shared_ptr<NativeAd>&> loaded;
    Signal<const MobileAdError&> failedToLoad;
    Signal<> clicked;
};

class MobileAds {
public:
    virtual ~MobileAds() = default;

    // Called once in a later frame with the ad, or with nullptr and the error.
    using AppOpenLoadCallback =
        std::function<void(std::shared_ptr<AppOpenAd> ad, const MobileAdError* error)>;
    virtual void LoadAppOpenAd(const std::string& adUnitId, ScreenOrientation orientation,
                               const AdRequest& request, AppOpenLoadCallback completion) = 0;

    // A new loader for `adUnitId`; the caller owns it and keeps it while it waits for events.
    virtual std::unique_ptr<NativeAdLoader> CreateNativeAdLoader(const std::string& adUnitId) = 0;
};

}  // namespace platform
