#pragma once
// Shared fixture for the analytics and remote-value managers: a fresh runtime at 60 Hz with the
// engine systems, a fresh data folder (so the preference store starts empty), desktop services
// built from a config the test chooses, and a record of the "remote_config" trace.

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DataFolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/TraceBus.h"
#include "engine/setup/EngineSystems.h"
#include "platform/Services.h"
#include "platform/ServicesConfig.h"
#include "tests/engine/core/RuntimeFixture.h"
#include "tests/engine/core/TestDataFolder.h"

namespace servicestest {

class AnalyticsTest : public enginetest::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        engine::InstallEngineSystems();
        listener_ = engine::TraceBus::AddListener(
            [this](std::string_view event, const nlohmann::json& fields) {
                if (event == "remote_config") {
                    remoteTrace.push_back(fields);
                }
            });
    }
    void TearDown() override {
        engine::TraceBus::RemoveListener(listener_);
        RuntimeTest::TearDown();
    }

    // Rebuilds the services from `config`; call before any manager talks to them.
    platform::Services& Install(const platform::ServicesConfig& config) {
        return platform::Services::Install(config);
    }
    // Whole frames adding up to `seconds`.
    void Run(double seconds) { Step(static_cast<int>(std::lround(seconds / kFrame))); }

    // What a later run finds: the preferences as written to disk, and none of this run's managers.
    void Restart(engine::GameObject* services) {
        engine::PreferenceStore::Save();
        engine::PreferenceStore::Reset();
        engine::Object::DestroyImmediate(services);
    }

    // remote_config trace lines whose "event" is `name`.
    int RemoteEvents(std::string_view name) const {
        int count = 0;
        for (const nlohmann::json& fields : remoteTrace) {
            count += fields.value("event", "") == name ? 1 : 0;
        }
        return count;
    }
    // Info-level log lines equal to `text`.
    int Logged(std::string_view text) const {
        int count = 0;
        for (const engine::LogEntry& entry : log.Entries()) {
            count += entry.message == text ? 1 : 0;
        }
        return count;
    }

    // A fresh data folder (empty preferences) for each test.
    enginetest::TestDataFolder folder_{"analytics"};
    std::vector<nlohmann::json> remoteTrace;

private:
    int listener_ = 0;
};

}  // namespace servicestest
