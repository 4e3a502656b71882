/*
 * Owns one runtime's device services and the queue their events wait in, building the desktop set
 * from a config and letting single services be swapped. The constructor and Install both go
 * through Build, so the queue object stays the same while the services on it change. Advancing a
 * frame delivers queued events; building again or shutting down drops them.
 */
#include "platform/Services.h"

#include "engine/core/Errors.h"
#include "engine/core/Runtime.h"
#include "platform/DesktopAdMediation.h"
#include "platform/DesktopAnalytics.h"
#include "platform/DesktopDeviceBridge.h"
#include "platform/DesktopMobileAds.h"
#include "platform/DesktopNotifications.h"
#include "platform/DesktopReachability.h"
#include "platform/DesktopRemoteConfig.h"
#include "platform/DesktopStoreReview.h"

namespace platform {

Services::Services(engine::Runtime& runtime)
    : runtime_(runtime), queue_(std::make_shared<EventQueue>(runtime)) {
    Build(ServicesConfig{});
}

Services::~Services() = default;

Services& Services::Get() {
    return engine::Runtime::Current().GetOrAddSystem<Services>();
}

Services& Services::Install(const ServicesConfig& config) {
    // On first use Get has already built the default set, which Build then replaces. References
    // handed out by the getters before this call are left pointing at destroyed services.
    Services& services = Get();
    services.Build(config);
    return services;
}

void Services::Build(const ServicesConfig& config) {
    // Events queued by the old services must not reach the handlers of the new ones.
    queue_->Clear();
    // Copied first, since the services below are constructed from the member config_, not from the
    // caller's object.
    config_ = config;
    adMediation_ = std::make_unique<DesktopAdMediation>(config_, *queue_);
    mobileAds_ = std::make_unique<DesktopMobileAds>(config_, queue_);
    remoteConfig_ = std::make_unique<DesktopRemoteConfig>(config_, *queue_);
    analytics_ = std::make_unique<DesktopAnalytics>();
    notifications_ = std::make_unique<DesktopNotifications>(config_);
    storeReview_ = std::make_unique<DesktopStoreReview>(config_, *queue_);
    deviceBridge_ = std::make_unique<DesktopDeviceBridge>(config_);
    reachability_ = std::make_unique<DesktopReachability>(config_, *queue_, runtime_);
}

void Services::OnAdvance() {
    queue_->Deliver();
}

void Services::OnShutdown() {
    queue_->Clear();
}

namespace {
template <class T>
void Replace(std::unique_ptr<T>& slot, std::unique_ptr<T> service) {
    // Checked before the slot is touched, so a refused null leaves the current service in place;
    // the getters dereference the slot without a check of their own.
    if (!service) {
        throw engine::ArgumentError("a service may not be replaced by nothing");
    }
    slot = std::move(service);
}
}  // namespace

void Services::SetAdMediation(std::unique_ptr<AdMediation> s) {
    Replace(adMediation_, std::move(s));
}
void Services::SetMobileAds(std::unique_ptr<MobileAds> s) {
    Replace(mobileAds_, std::move(s));
}
void Services::SetRemoteConfig(std::unique_ptr<RemoteConfigService> s) {
    Replace(remoteConfig_, std::move(s));
}
void Services::SetAnalytics(std::unique_ptr<AnalyticsService> s) {
    Replace(analytics_, std::move(s));
}
void Services::SetNotifications(std::unique_ptr<LocalNotifications> s) {
    Replace(notifications_, std::move(s));
}
void Services::SetStoreReview(std::unique_ptr<StoreReview> s) {
    Replace(storeReview_, std::move(s));
}
void Services::SetDeviceBridge(std::unique_ptr<DeviceBridge> s) {
    Replace(deviceBridge_, std::move(s));
}
void Services::SetReachability(std::unique_ptr<Reachability> s) {
    Replace(reachability_, std::move(s));
}

}  // namespace platform
