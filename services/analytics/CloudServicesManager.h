#pragma once
// CloudServicesManager: waits for the analytics service's dependency check to succeed, checking
// once every `callRate` seconds of scaled time up to `maxTime` checks, and on each success sets up
// RemoteConfigControl's remote values. It lives on the persistent "Services" object and registers
// itself when created (see services::RegisterFirstInstance).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Routines.h"
#include "platform/RemoteConfigService.h"

class CloudServicesManager : public engine::Component {
public:
    ENGINE_TYPE_NAME("CloudServicesManager")

    // The registered component: the first one created.
    static inline engine::Ref<CloudServicesManager> instance;

    // A dependency check has reported the service available.
    bool isInitialized = false;
    // Seconds of scaled time between the starts of two checks.
    float callRate = 1.0f;
    // How many checks may start in all.
    float maxTime = 60.0f;

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    engine::Routine CheckDependencies();
    // Handles one finished check on the main thread.
    void OnCheckCompleted(platform::DependencyStatus status);

    // The result of the last finished check.
    platform::DependencyStatus dependencyStatus = platform::DependencyStatus::UnavailableOther;
    // Checks started so far.
    float time = 0.0f;
};
