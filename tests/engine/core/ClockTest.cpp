// Real and scaled clocks, time scale, fixed-step accumulation.

#include "RuntimeFixture.h"
#include "engine/core/Time.h"

namespace enginetest {
namespace {

class ClockTest : public RuntimeTest {};

TEST_F(ClockTest, ScaledTimeFollowsTheTimeScaleAndRealTimeDoesNot) {
    Step(30);
    runtime.GetClock().SetTimeScale(0.0f);
    Step(30);
    EXPECT_NEAR(engine::Time::CurrentTime(), 0.5, 1e-9);
    EXPECT_NEAR(engine::Time::UnscaledTime(), 1.0, 1e-9);
    EXPECT_EQ(engine::Time::DeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(engine::Time::UnscaledDeltaTime(), 1.0f / 60.0f);
    EXPECT_EQ(engine::Time::FrameCount(), 60);
}

TEST_F(ClockTest, FixedStepsAccumulateFromScaledTime) {
    const int steps = runtime.GetClock().BeginFrame(1.0);
    EXPECT_EQ(steps, 50);
    runtime.GetClock().SetTimeScale(0.5f);
    EXPECT_EQ(runtime.GetClock().BeginFrame(0.04), 1);
}

TEST_F(ClockTest, BadTimeScalesAreClampedAndReported) {
    std::vector<std::pair<float, float>> heard;
    runtime.GetClock().AddTimeScaleListener([&](float a, float b) { heard.emplace_back(a, b); });
    runtime.GetClock().SetTimeScale(-1.0f);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    runtime.GetClock().SetTimeScale(std::nanf(""));
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    runtime.GetClock().SetTimeScale(1.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "out of range"), 2);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1], std::make_pair(0.0f, 1.0f));
    EXPECT_THROW(runtime.GetClock().SetFixedDeltaTime(0.0f), engine::ArgumentError);
}

}  // namespace
}  // namespace enginetest
