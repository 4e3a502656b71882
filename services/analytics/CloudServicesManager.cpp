/*
 * Repeats a dependency check from a routine started in OnStart, until one succeeds or the limit is
 * reached. Each pass gives the service a callback leading to OnCheckCompleted; a success there
 * raises isInitialized, which ends the loop at its next test, and starts the remote configuration.
 */
#include "services/analytics/CloudServicesManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/tasks/Awaiters.h"
#include "platform/Services.h"
#include "services/FirstInstance.h"
#include "services/analytics/RemoteConfigControl.h"

void CloudServicesManager::OnCreate() {
    services::RegisterFirstInstance(instance, *this);
}

void CloudServicesManager::OnStart() {
    engine::Routines::Start(*this, CheckDependencies());
}

engine::Routine CloudServicesManager::CheckDependencies() {
    // A check may take longer than the pause between two: the next one starts regardless, and
    // every check that answers "available" sets the remote values up.
    while (!isInitialized && time < maxTime) {
        // Counts checks, not seconds: a callRate of 0.5 with maxTime 60 allows 60 checks over
        // about 30 seconds.
        time += 1.0f;
        const engine::Ref<CloudServicesManager> self = this;
        auto answered = [self](platform::DependencyStatus status) {
            if (self) {
                self->OnCheckCompleted(status);
            }
        };
        platform::Services::Get().GetRemoteConfig().CheckAndFixDependencies(answered);
        co_await engine::Delay(static_cast<double>(callRate));
    }
}

void CloudServicesManager::OnCheckCompleted(platform::DependencyStatus status) {
    dependencyStatus = status;
    if (status != platform::DependencyStatus::Available) {
        engine::Log::Info(std::string("Cloud services not ready, dependencies unresolved: ") +
                              platform::DependencyStatusName(status),
                          this);
        return;
    }
    engine::Log::Info("Cloud services ready", this);
    isInitialized = true;
    // Comes before InitializeRemoteConfig, which already hands defaults to the remote
    // configuration and starts a fetch.
    platform::Services::Get().GetRemoteConfig().CreateDefaultApp();
    RemoteConfigControl::instance->InitializeRemoteConfig();
}
