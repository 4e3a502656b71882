#pragma once
// Shared fixture for the notification and pop-up tests: a fresh runtime with the engine systems,
// stepped at 60 Hz, with a log capture, a fresh data folder (preferences start empty), the desktop
// device services built from a config the test chooses, and the trace events heard.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/DataFolder.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/TraceBus.h"
#include "engine/setup/EngineSystems.h"
#include "platform/Services.h"
#include "platform/ServicesConfig.h"
#include "tests/engine/core/RuntimeFixture.h"
#include "tests/engine/core/TestDataFolder.h"

namespace servicestest {

class ServicesFixture : public enginetest::RuntimeTest {
protected:
    ServicesFixture() {
        engine::InstallEngineSystems();
        listener_ = engine::TraceBus::AddListener(
            [this](std::string_view event, const nlohmann::json& fields) {
                trace.push_back({std::string(event), fields});
            });
        platform::Services::Install(config);
    }
    ~ServicesFixture() override { engine::TraceBus::RemoveListener(listener_); }

    // Steps until `seconds` of time have passed (rounded to whole frames).
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }

    // Rebuilds the device services from `config` (change it first).
    void InstallServices() { platform::Services::Install(config); }

    struct TraceEvent {
        std::string name;
        nlohmann::json fields;
    };
    // The events of that name heard so far, in order.
    std::vector<nlohmann::json> Events(std::string_view name) const {
        std::vector<nlohmann::json> found;
        for (const TraceEvent& e : trace) {
            if (e.name == name) {
                found.push_back(e.fields);
            }
        }
        return found;
    }

    // A fresh data folder (empty preferences) for each test.
    enginetest::TestDataFolder folder_{"services"};
    platform::ServicesConfig config;
    std::vector<TraceEvent> trace;

private:
    int listener_ = 0;
};

}  // namespace servicestest
