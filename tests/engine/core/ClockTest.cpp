// Real and scaled clocks, time scale, fixed-step accumulation, the long-frame cap.

#include <cmath>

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
    const int steps = runtime.GetClock().BeginFrame(0.2);
    EXPECT_EQ(steps, 10);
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

TEST_F(ClockTest, ALongFrameAdvancesTheGameByTheCapAndRealTimeInFull) {
    Recorder* recorder = Add(engine::GameObject::Create("Ticker"), "t");
    recorder->recordFrames = false;
    recorder->recordFixed = true;
    Step();  // creation and start, one frame of 1/60 s without a fixed step
    journal.clear();

    runtime.Step(10.0);
    const double cap = engine::Clock::kMaxDeltaTime;
    EXPECT_NEAR(engine::Time::CurrentTime(), 1.0 / 60.0 + cap, 1e-9);
    EXPECT_FLOAT_EQ(engine::Time::DeltaTime(), static_cast<float>(cap));
    EXPECT_NEAR(engine::Time::UnscaledTime(), 1.0 / 60.0 + 10.0, 1e-9);
    EXPECT_FLOAT_EQ(engine::Time::UnscaledDeltaTime(), 10.0f);
    EXPECT_EQ(For("t").size(), 17u);  // (1/60 + 1/3) / 0.02 = 17.5
    EXPECT_LE(For("t").size(), static_cast<size_t>(std::ceil(cap / 0.02)));

    journal.clear();
    Step();  // the half step left over joins the next frame, no more
    EXPECT_EQ(For("t").size(), 1u);
}

// Each case is a fresh clock's first frame.
TEST(ClockCapTest, TheCapAppliesToTheScaledDelta) {
    struct Case {
        double realSeconds;
        float timeScale;
        double scaledSeconds;
        int fixedSteps;
    };
    const double cap = engine::Clock::kMaxDeltaTime;
    const Case cases[] = {
        {1.0 / 60.0, 1.0f, 1.0 / 60.0, 0},  // a normal frame is untouched
        {0.25, 1.0f, 0.25, 12},             // under the cap
        {10.0, 1.0f, cap, 16},              // a hitch
        {10.0, 0.0f, 0.0, 0},               // frozen stays frozen, however long the frame
        {1.0, 0.25f, 0.25, 12},             // slow motion: only the scaled delta counts
        {2.0, 0.25f, cap, 16},
        {1.0 / 60.0, 100.0f, cap, 16},  // fast forward is capped per frame too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.realSeconds) + " s at scale " + std::to_string(c.timeScale));
        engine::Clock clock;
        clock.SetTimeScale(c.timeScale);
        EXPECT_EQ(clock.BeginFrame(c.realSeconds), c.fixedSteps);
        EXPECT_NEAR(clock.GetTime(), c.scaledSeconds, 1e-9);
        EXPECT_FLOAT_EQ(clock.GetDeltaTime(), static_cast<float>(c.scaledSeconds));
        EXPECT_NEAR(clock.GetUnscaledTime(), c.realSeconds, 1e-9);
        EXPECT_FLOAT_EQ(clock.GetUnscaledDeltaTime(), static_cast<float>(c.realSeconds));
    }
}

TEST(ClockCapTest, NormalFramesLoseNoFixedSteps) {
    engine::Clock clock;
    int steps = 0;
    for (int frame = 0; frame < 600; ++frame) {
        steps += clock.BeginFrame(1.0 / 60.0);
    }
    EXPECT_EQ(steps, 500);
    EXPECT_NEAR(clock.GetTime(), 10.0, 1e-9);
}

TEST(ClockCapTest, AShorterFixedStepLeavesNoBacklogPastTheCap) {
    engine::Clock clock;
    EXPECT_EQ(clock.BeginFrame(0.019), 0);  // 0.019 s waits in the accumulator
    clock.SetFixedDeltaTime(0.001f);        // now that is 19 steps on top of a long frame's 333
    EXPECT_EQ(clock.MaxFixedStepsPerFrame(), 334);
    EXPECT_EQ(clock.BeginFrame(10.0), 334);
    EXPECT_EQ(clock.BeginFrame(0.001), 1);  // not the dropped steps as well
}

}  // namespace
}  // namespace enginetest
