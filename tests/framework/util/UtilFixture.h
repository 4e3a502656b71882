#pragma once
// Shared fixture for the framework helpers: a fresh runtime stepped at a fixed 60 Hz and a log
// capture, with the default stderr sink silenced.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace utiltest {

class RuntimeTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    RuntimeTest() { engine::Log::SetStderrEnabled(false); }
    ~RuntimeTest() override { engine::Log::SetStderrEnabled(true); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            runtime.Step(kFrame);
        }
    }
    // Whole frames adding up to `seconds` of real time.
    void Run(double seconds) { Step(static_cast<int>(std::lround(seconds / kFrame))); }

    engine::LogCapture log;
    engine::Runtime runtime;
};

}  // namespace utiltest
