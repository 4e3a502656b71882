#pragma once
// The ad-mediation SDK on a desktop: initialises after the configured latency, fills loads by each
// format's fill sequence after its latency, keeps one ready ad per unit id, and shows an ad for its
// show seconds (or fails to display it). Calls and events go to the trace as "ad_request" and
// "ad_event".

#include <map>
#include <string>

#include "platform/AdMediation.h"
#include "platform/EventQueue.h"
#include "platform/ServicesConfig.h"

namespace platform {

class DesktopAdMediation : public AdMediation {
public:
    DesktopAdMediation(const ServicesConfig& config, EventQueue& queue);
    ~DesktopAdMediation() override;

    void SetSdkKey(const std::string& key) override;
    void InitializeSdk() override;
    bool IsInitialized() const override { return initialized_; }

    void LoadInterstitial(const std::string& adUnitId) override;
    bool IsInterstitialReady(const std::string& adUnitId) const override;
    void ShowInterstitial(const std::string& adUnitId, const std::string& placement) override;

    void LoadRewardedAd(const std::string& adUnitId) override;
    bool IsRewardedAdReady(const std::string& adUnitId) const override;
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) override;

    void CreateBanner(const std::string& adUnitId, BannerPosition position) override;
    void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                 const std::string& value) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;

    // Whether the banner is on screen now, and the extra parameters it was given.
    bool IsBannerShown() const { return bannerShown_; }
    const std::map<std::string, std::string>& BannerParameters() const { return bannerParameters_; }

private:
    struct Format {
        AdKind kind;
        FullScreenAdEvents* events;
        int loads = 0;
        // Ready ads per unit id.
        std::map<std::string, int> ready;
    };
    void Load(Format& format, const std::string& adUnitId);
    void Show(Format& format, const std::string& adUnitId, const std::string& placement);
    bool IsReady(const Format& format, const std::string& adUnitId) const;
    // Takes the next entry of a kind's fill sequence; "" when it fills, else why not.
    std::string NextFill(AdKind kind, int& loads, const std::string& adUnitId) const;

    const ServicesConfig& config_;
    EventQueue& queue_;
    std::string sdkKey_;
    bool initialized_ = false;
    bool initializing_ = false;
    // A full-screen ad of either format is on screen; a second show fails to display.
    bool fullScreenShowing_ = false;
    Format interstitialFormat_;
    Format rewardedFormat_;
    int bannerLoads_ = 0;
    bool bannerShown_ = false;
    std::map<std::string, std::string> bannerParameters_;
};

}  // namespace platform
