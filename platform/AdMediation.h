#pragma once
// The ad-mediation SDK: initialisation with the mediation key, and the interstitial, rewarded and
// banner formats, each addressed by its ad unit id. Every event arrives on the main thread, in a
// frame later than the call that caused it.

#include <string>

#include "platform/Signal.h"

namespace platform {

// What the SDK tells about the ad an event concerns.
struct AdInfo {
    std::string adUnitId;
    // The placement given to the show call ("" when none was given, or for load events).
    std::string placement;
    // Revenue of the impression, in the ad network's currency (revenue events only).
    double revenue = 0.0;
};

struct AdError {
    int code = 0;
    std::string message;
};

struct Reward {
    std::string label;
    int amount = 0;
};

// The events of one full-screen format (interstitial or rewarded).
struct FullScreenAdEvents {
    Signal<const std::string& /*adUnitId*/, const AdInfo&> loaded;
    Signal<const std::string& /*adUnitId*/, const AdError&> loadFailed;
    Signal<const std::string& /*adUnitId*/, const AdInfo&> displayed;
    Signal<const std::string& /*adUnitId*/, const AdError&, const AdInfo&> displayFailed;
    Signal<const std::string& /*adUnitId*/, const AdInfo&> clicked;
    // The ad was closed.
    Signal<const std::string& /*adUnitId*/, const AdInfo&> hidden;
    Signal<const std::string& /*adUnitId*/, const AdInfo&> revenuePaid;
    // Rewarded format only: the player earned the reward (raised before `hidden`).
    Signal<const std::string& /*adUnitId*/, const Reward&, const AdInfo&> receivedReward;
};

enum class BannerPosition {
    TopLeft,
    TopCenter,
    TopRight,
    Centered,
    BottomLeft,
    BottomCenter,
    BottomRight
};

struct BannerEvents {
    Signal<const std::string& /*adUnitId*/, const AdInfo&> loaded;
    Signal<const std::string& /*adUnitId*/, const AdError&> loadFailed;
};

class AdMediation {
public:
    virtual ~AdMediation() = default;

    // The key the SDK initialises with (a setting, see ServicesConfig).
    virtual void SetSdkKey(const std::string& key) = 0;
    // Starts initialisation; `initialized` is raised when done (again for a later call that
    // actually re-initialises). Initialising without a key fails quietly, as the SDK does.
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;
    Signal<> initialized;

    // Interstitial. A load answers with `loaded` or `loadFailed`; a show with `displayed` then
    // `hidden`, or with `displayFailed` (also when no ad is ready). A shown ad is used up.
    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    virtual void ShowInterstitial(const std::string& adUnitId,
                                  const std::string& placement = "") = 0;
    FullScreenAdEvents interstitial;

    // Rewarded: as the interstitial, plus `receivedReward` before `hidden` when the ad rewards.
    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = "") = 0;
    FullScreenAdEvents rewarded;

    // Banner. Creating (again) starts a load that answers with `loaded` or `loadFailed`; show and
    // hide take effect at once and raise nothing.
    virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
    virtual void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                         const std::string& value) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;
    BannerEvents banner;
};

}  // namespace platform
