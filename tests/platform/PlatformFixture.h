#pragma once
// A fresh runtime with its device services built from a config text, a trace recorder, and steps
// counted in frames of 1/60 s of real time.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/TraceBus.h"
#include "platform/Services.h"
#include "tests/engine/core/RuntimeFixture.h"

namespace platformtest {

struct TraceLine {
    std::string event;
    nlohmann::json fields;
};

class PlatformTest : public enginetest::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        listener_ = engine::TraceBus::AddListener(
            [this](std::string_view event, const nlohmann::json& fields) {
                trace.push_back({std::string(event), fields});
            });
    }
    void TearDown() override {
        engine::TraceBus::RemoveListener(listener_);
        RuntimeTest::TearDown();
    }

    // Builds the services from a services.json text (which must be valid).
    platform::Services& Install(const std::string& text = "{}") {
        const platform::ServicesConfig::Result result = platform::ServicesConfig::Parse(text);
        EXPECT_TRUE(result.Ok()) << result.error;
        return platform::Services::Install(result.config.value_or(platform::ServicesConfig{}));
    }
    // Frames covering `seconds` of real time.
    void StepSeconds(double seconds) { Step(static_cast<int>(std::lround(seconds / kFrame))); }

    // The fields of every trace line of one event, in order.
    std::vector<nlohmann::json> Traced(const std::string& event) const {
        std::vector<nlohmann::json> out;
        for (const TraceLine& line : trace) {
            if (line.event == event) {
                out.push_back(line.fields);
            }
        }
        return out;
    }

    std::vector<TraceLine> trace;

private:
    int listener_ = 0;
};

}  // namespace platformtest
