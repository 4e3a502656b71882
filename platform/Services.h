#pragma once
// The device services of one runtime, in one place: built from a ServicesConfig as the desktop
// implementations on first use, handed out to the game's managers, and replaceable one by one
// (tests install fakes). Lives as a frame system of the runtime, so each runtime gets fresh
// services and nothing outlives it.

#include <memory>

#include "engine/core/FrameSystem.h"
#include "platform/AdMediation.h"
#include "platform/AnalyticsService.h"
#include "platform/DeviceBridge.h"
#include "platform/EventQueue.h"
#include "platform/LocalNotifications.h"
#include "platform/MobileAds.h"
#include "platform/Reachability.h"
#include "platform/RemoteConfigService.h"
#include "platform/ServicesConfig.h"
#include "platform/StoreReview.h"

namespace engine {
class Runtime;
}

namespace platform {

class Services : public engine::FrameSystem {
public:
    // Builds the desktop services with the default config.
    explicit Services(engine::Runtime& runtime);
    ~Services() override;

    // The services of the current runtime, made with the defaults on first use. Raises
    // std::logic_error when no runtime exists.
    static Services& Get();
    // Replaces every service of the current runtime with desktop ones built from `config`; call
    // before the managers subscribe (at start-up, or at the top of a test).
    static Services& Install(const ServicesConfig& config);

    const ServicesConfig& Config() const { return config_; }
    const ServicesSettings& Settings() const { return config_.settings; }
    // Where the desktop services queue their events.
    EventQueue& Queue() { return *queue_; }

    // Delivers the queued events that are due.
    void OnAdvance() override;
    void OnShutdown() override;

    AdMediation& GetAdMediation() { return *adMediation_; }
    MobileAds& GetMobileAds() { return *mobileAds_; }
    RemoteConfigService& GetRemoteConfig() { return *remoteConfig_; }
    AnalyticsService& GetAnalytics() { return *analytics_; }
    LocalNotifications& GetNotifications() { return *notifications_; }
    StoreReview& GetStoreReview() { return *storeReview_; }
    DeviceBridge& GetDeviceBridge() { return *deviceBridge_; }
    Reachability& GetReachability() { return *reachability_; }

    // Swap in another implementation (a fake); not null.
    void SetAdMediation(std::unique_ptr<AdMediation> service);
    void SetMobileAds(std::unique_ptr<MobileAds> service);
    void SetRemoteConfig(std::unique_ptr<RemoteConfigService> service);
    void SetAnalytics(std::unique_ptr<AnalyticsService> service);
    void SetNotifications(std::unique_ptr<LocalNotifications> service);
    void SetStoreReview(std::unique_ptr<StoreReview> service);
    void SetDeviceBridge(std::unique_ptr<DeviceBridge> service);
    void SetReachability(std::unique_ptr<Reachability> service);

private:
    void Build(const ServicesConfig& config);

    engine::Runtime& runtime_;
    // Declared before the services: they cancel their events in their destructors.
    std::shared_ptr<EventQueue> queue_;
    ServicesConfig config_;
    std::unique_ptr<AdMediation> adMediation_;
    std::unique_ptr<MobileAds> mobileAds_;
    std::unique_ptr<RemoteConfigService> remoteConfig_;
    std::unique_ptr<AnalyticsService> analytics_;
    std::unique_ptr<LocalNotifications> notifications_;
    std::unique_ptr<StoreReview> storeReview_;
    std::unique_ptr<DeviceBridge> deviceBridge_;
    std::unique_ptr<Reachability> reachability_;
};

}  // namespace platform
