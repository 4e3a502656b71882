#pragma once
// The remote configuration on a desktop: the dependency check answers "available" or never does;
// a fetch ends as configured (ok, fail, throttled, pending) after the latency, and a successful one
// brings the config's remote values, visible once activated. Calls and answers go to the trace as
// "remote_config".

#include <map>
#include <string>

#include "platform/EventQueue.h"
#include "platform/RemoteConfigService.h"
#include "platform/ServicesConfig.h"

namespace platform {

class DesktopRemoteConfig : public RemoteConfigService {
public:
    DesktopRemoteConfig(const ServicesConfig& config, EventQueue& queue);
    ~DesktopRemoteConfig() override;

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    void CreateDefaultApp() override;
    void SetDefaults(const std::map<std::string, RemoteValue>& defaults,
                     std::function<void(TaskState)> done) override;
    void FetchAsync(double cacheExpirationSeconds, std::function<void(TaskState)> done) override;
    ConfigInfo Info() const override { return info_; }
    void ActivateAsync(std::function<void(bool activated)> done) override;
    ConfigValue GetValue(const std::string& key) const override;

private:
    const ServicesConfig& config_;
    EventQueue& queue_;
    ConfigInfo info_;
    std::map<std::string, RemoteValue> defaults_;
    std::map<std::string, RemoteValue> fetched_;
    std::map<std::string, RemoteValue> active_;
    bool hasUnactivated_ = false;
};

}  // namespace platform
