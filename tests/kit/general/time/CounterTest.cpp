// The frame-time counters as their owners use them: one Update per frame of a real runtime, the
// countdown's end seen in exactly one frame, and the scaled time base (nothing moves at scale 0).

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/core/Time.h"
#include "kit/general/time/DownCounter.h"
#include "kit/general/time/UpCounter.h"
#include "tests/engine/core/RuntimeFixture.h"

namespace kittest {
namespace {

using Torvane::Utilities::General::Time::DownCounter;
using Torvane::Utilities::General::Time::UpCounter;

// Quarter-second frames: exact in binary, so counts land on 0 and on thresholds exactly. (Half a
// second would not do: the runtime caps one frame's scaled time at a third of a second.)
constexpr double kQuarter = 0.25;

// Gives the tests one way to advance a counter by a frame. The runtime moves the clock, and the
// counter changes only when its own Update is called, so a step without an Update leaves the count
// alone.
class CounterTest : public enginetest::RuntimeTest {
protected:
    // One frame of the runtime, then the owner's Update.
    template <class C>
    void Frame(C& counter) {
        // The step has to come first: Update works from the current frame's time, and in the other
        // order it would use the previous frame's.
        runtime.Step(kQuarter);
        counter.Update();
    }
};

TEST_F(CounterTest, DownCounterBeforeAnyStartHasNotEnded) {
    DownCounter counter;
    EXPECT_EQ(counter.CurrentCount(), 0.0f);
    EXPECT_FALSE(counter.HasStarted());
    EXPECT_FALSE(counter.IsCounting());
    EXPECT_FALSE(counter.HasStartedOnce());
    EXPECT_FALSE(counter.HasEnded());
    EXPECT_FALSE(counter.HasCountDownEnded());
    // An Update with a count of 0 that never started ends nothing either.
    Frame(counter);
    // A count of 0 alone is not an end; the counter must have been started. Without that rule, an
    // owner would react to an end in its very first frame.
    EXPECT_FALSE(counter.HasEnded());
    EXPECT_FALSE(counter.HasCountDownEnded());
}

// Follows a countdown through its end. Four quarter-second frames take 1.0 to 0.75, 0.5, 0.25 and
// 0. The end frame and the frame after it are checked separately because the two end flags part
// there.
TEST_F(CounterTest, DownCounterReachesZeroOnTheFourthUpdateAndShowsItsEndOnce) {
    DownCounter counter;
    counter.Start(1.0f);
    for (int update = 1; update <= 3; ++update) {
        Frame(counter);
        EXPECT_FALSE(counter.HasEnded()) << "update " << update;
    }
    EXPECT_EQ(counter.CurrentCount(), 0.25f);

    // In the end frame the counter has stopped counting but still reports that it has started.
    Frame(counter);
    EXPECT_EQ(counter.CurrentCount(), 0.0f);
    EXPECT_FALSE(counter.IsCounting());
    EXPECT_TRUE(counter.HasStarted());
    EXPECT_TRUE(counter.HasEnded());
    EXPECT_TRUE(counter.HasCountDownEnded());

    // The next Update clears HasStarted and HasEnded, while HasCountDownEnded stays true. Use the
    // first to react once and the second to ask later whether the countdown is over.
    Frame(counter);
    EXPECT_FALSE(counter.HasStarted());
    EXPECT_FALSE(counter.HasEnded());
    EXPECT_TRUE(counter.HasCountDownEnded());

    // Only a new positive start clears the lasting end.
    counter.Start(1.0f);
    EXPECT_FALSE(counter.HasCountDownEnded());
    EXPECT_TRUE(counter.HasStartedOnce());
}

// The first counter is tested ahead of its Update and sees the end one frame later than the
// second, just before that Update clears it. Neither may miss it or see it twice.
TEST_F(CounterTest, AnOwnerSeesTheEndInOneFrameWhetherItTestsBeforeOrAfterUpdate) {
    DownCounter testsBefore;
    DownCounter testsAfter;
    testsBefore.Start(1.0f);
    testsAfter.Start(1.0f);
    int framesSeenBefore = 0;
    int framesSeenAfter = 0;
    // The end comes in the fourth frame; the spare frames after it would reveal a repeated or
    // restarted end. Frame() is not used because the first test has to fall between the step and
    // the Update.
    for (int frame = 0; frame < 12; ++frame) {
        runtime.Step(kQuarter);
        framesSeenBefore += testsBefore.HasEnded() ? 1 : 0;
        testsBefore.Update();
        testsAfter.Update();
        framesSeenAfter += testsAfter.HasEnded() ? 1 : 0;
    }
    EXPECT_EQ(framesSeenBefore, 1);
    EXPECT_EQ(framesSeenAfter, 1);
}

// A start with nothing to count down is over at once, with no Update needed. The count keeps its
// starting value, so -1 is still -1 after a frame and is not raised to 0.
TEST_F(CounterTest, StartAtZeroOrBelowHasEndedAtOnceUntilTheNextUpdate) {
    for (float start : {0.0f, -1.0f}) {
        SCOPED_TRACE(start);
        DownCounter counter;
        counter.Start(start);
        EXPECT_TRUE(counter.HasEnded());
        EXPECT_TRUE(counter.HasCountDownEnded());
        Frame(counter);
        EXPECT_FALSE(counter.HasEnded());
        EXPECT_EQ(counter.CurrentCount(), start);
    }
}

// Two paused frames would have taken 1.0 to 0.5, but the count holds. After Resume a single frame
// gives 0.75, so paused time is not made up. A paused counter still counts as started.
TEST_F(CounterTest, PauseHoldsTheCountAndResumeGoesOn) {
    DownCounter counter;
    counter.Start(1.0f);
    counter.Pause();
    Frame(counter);
    Frame(counter);
    EXPECT_EQ(counter.CurrentCount(), 1.0f);
    EXPECT_TRUE(counter.HasStarted());
    counter.Resume();
    Frame(counter);
    EXPECT_EQ(counter.CurrentCount(), 0.75f);
}

// End cuts a countdown short at 0.75 and shows the same one-frame end as a natural finish. On a
// counter that was never started it signals nothing.
TEST_F(CounterTest, EndForcesZeroAndShowsTheEndOnlyForAStartedCounter) {
    DownCounter started;
    started.Start(1.0f);
    Frame(started);
    started.End();
    EXPECT_EQ(started.CurrentCount(), 0.0f);
    EXPECT_FALSE(started.IsCounting());
    EXPECT_TRUE(started.HasEnded());
    Frame(started);
    EXPECT_FALSE(started.HasEnded());

    DownCounter neverStarted;
    neverStarted.End();
    EXPECT_FALSE(neverStarted.HasEnded());
}

TEST_F(CounterTest, NothingMovesWhileTheTimeScaleIsZero) {
    DownCounter down;
    UpCounter up;
    down.Start(1.0f);
    up.Start();
    // Set before the frames run, so that their scaled time is zero from the first one on.
    engine::Time::SetTimeScale(0.0f);
    for (int frame = 0; frame < 5; ++frame) {
        Step();
        down.Update();
        up.Update();
    }
    EXPECT_EQ(down.CurrentCount(), 1.0f);
    EXPECT_EQ(up.CurrentCount(), 0.0f);
    // The static helper works on a plain float but uses the same scaled time, so it has to stand
    // still as well.
    float manual = 1.0f;
    DownCounter::ManualDeltaTimeDecrement(manual);
    EXPECT_EQ(manual, 1.0f);
}

// Twenty quarter-second frames give exactly 5.0, which has not yet passed a threshold of 5; the
// twenty-first gives 5.25, which has.
TEST_F(CounterTest, UpCounterPassesAThresholdOnlyWhenStrictlyAboveIt) {
    UpCounter counter;
    counter.Start();
    EXPECT_TRUE(counter.HasStarted());
    EXPECT_TRUE(counter.IsCounting());
    for (int frame = 0; frame < 20; ++frame) {
        Frame(counter);
    }
    EXPECT_EQ(counter.CurrentCount(), 5.0f);
    EXPECT_FALSE(counter.HasCountPassedThreshold(5.0f));
    Frame(counter);
    EXPECT_TRUE(counter.HasCountPassedThreshold(5.0f));
    // A new start counts from 0 again.
    counter.Start();
    EXPECT_EQ(counter.CurrentCount(), 0.0f);
}

TEST_F(CounterTest, ManualDecrementStopsAtZeroAndLeavesZeroAndNegativesAlone) {
    struct Case {
        float before;
        float after;  // after one quarter-second frame
    };
    // Positive counts drop by 0.25 and stop at 0, so 0.1 does not go negative. A count of -1 stays
    // as it is, so a negative value can be kept as a marker.
    const std::array<Case, 5> cases{{
        {1.0f, 0.75f},
        {0.25f, 0.0f},
        {0.1f, 0.0f},
        {0.0f, 0.0f},
        {-1.0f, -1.0f},
    }};
    // One step serves both loops: the helper reads the current frame's time, so the single and the
    // array form subtract the same 0.25.
    runtime.Step(kQuarter);

    for (const Case& c : cases) {
        float count = c.before;
        DownCounter::ManualDeltaTimeDecrement(count);
        EXPECT_EQ(count, c.after) << "single, from " << c.before;
    }
    std::vector<float> counts;
    for (const Case& c : cases) {
        counts.push_back(c.before);
    }
    // The array form changes the elements in place and treats each on its own, so counts that have
    // stopped can sit beside running ones.
    DownCounter::ManualDeltaTimeDecrement(counts);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(counts[i], cases[i].after) << "array, from " << cases[i].before;
    }
}

}  // namespace
}  // namespace kittest
