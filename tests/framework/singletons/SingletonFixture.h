#pragma once
// Shared fixture for the singleton bases: a fresh runtime stepped at a fixed 60 Hz and a log
// capture, with the default stderr sink silenced.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace frameworktest {

class SingletonTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override { engine::Log::SetStderrEnabled(false); }
    void TearDown() override { engine::Log::SetStderrEnabled(true); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            runtime.Step(kFrame);
        }
    }

    engine::LogCapture log;
    engine::Runtime runtime;
};

}  // namespace frameworktest
