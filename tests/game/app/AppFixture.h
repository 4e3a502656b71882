#pragma once
// Shared fixture for the start-up and scene-flow classes: a fresh runtime with the engine systems,
// stepped at a fixed 60 Hz; a log capture (stderr silenced); and a record of everything announced
// on the trace bus, stamped with the real time and the frame it was heard in.

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TraceBus.h"
#include "engine/setup/EngineSystems.h"

namespace gametest {

struct Announcement {
    double time = 0.0;  // real seconds since the runtime started
    int frame = 0;
    std::string event;
    nlohmann::json fields;
};

class AppTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    AppTest() {
        engine::Log::SetStderrEnabled(false);
        engine::InstallEngineSystems();
        listener_ = engine::TraceBus::AddListener(
            [this](std::string_view event, const nlohmann::json& fields) {
                const engine::Clock& clock = runtime.GetClock();
                heard.push_back(
                    {clock.GetUnscaledTime(), clock.GetFrameCount(), std::string(event), fields});
            });
    }
    ~AppTest() override {
        engine::TraceBus::RemoveListener(listener_);
        engine::Log::SetStderrEnabled(true);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            runtime.Step(kFrame);
        }
    }
    // Whole frames adding up to `seconds` of real time.
    void Run(double seconds) { Step(static_cast<int>(std::lround(seconds / kFrame))); }

    // What was heard of one event, in order.
    std::vector<Announcement> Heard(std::string_view event) const {
        std::vector<Announcement> out;
        for (const Announcement& a : heard) {
            if (a.event == event) {
                out.push_back(a);
            }
        }
        return out;
    }

    engine::LogCapture log;
    engine::Runtime runtime;
    std::vector<Announcement> heard;

private:
    int listener_ = 0;
};

}  // namespace gametest
