// Delays: durations in either unit, time bases, cancellation tokens, and the order in which waits
// that fall due together resume.

#include "TasksFixture.h"
#include "engine/core/Errors.h"
#include "engine/tasks/Awaiters.h"
#include "engine/tasks/CancellationToken.h"

namespace taskstest {
namespace {

using engine::CancellationTokenSource;
using engine::DelayAwaiter;
using engine::Task;
using engine::TimeBase;
using ::testing::ElementsAre;

// Each test starts small coroutines that wait and then note a label, advances the engine with
// Step, and compares the journal with the expected entries. An entry ends in the frame it was
// written in, as in "d:done@60", and 60 steps make one second, so the numbers pin the exact frame
// of resumption. StartTask runs a coroutine up to its first wait, which is therefore registered
// before the first step. Table tests replace the runtime and clear the journal for each case, so
// that frames count from 0 again.
class DelayTest : public TasksTest {};

// The co_await gives true when a token ended the wait and false when the time ran out; the suffix
// carries that result into the journal.
Task<> Wait(Journal* journal, std::string label, DelayAwaiter delay) {
    const bool cancelled = co_await delay;
    Note(journal, label + (cancelled ? ":cancelled" : ":done"));
}

TEST_F(DelayTest, ADelayEndsInTheFrameItsTimeRunsOut) {
    struct Case {
        const char* name;
        DelayAwaiter delay;
        const char* expected;
    };
    // An integer argument counts milliseconds and a floating one seconds, so 1000 and 1.0 both end
    // in frame 60, and 250 in frame 15. Zero and negative delays still wait for the next frame,
    // hence @1 and not @0.
    const Case cases[] = {
        {"1000 ms", engine::Delay(1000), "d:done@60"},
        {"1.0 s", engine::Delay(1.0), "d:done@60"},
        {"1.0f s", engine::Delay(1.0f), "d:done@60"},
        {"250 ms real", engine::Delay(250, TimeBase::Real), "d:done@15"},
        {"zero", engine::Delay(0), "d:done@1"},
        {"negative", engine::Delay(-2.0), "d:done@1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runtime.emplace();
        journal.clear();
        StartTask(Wait(&journal, "d", c.delay));
        Step(61);
        EXPECT_THAT(journal, ElementsAre(c.expected));
    }
    // NaN is refused when the delay is made, before any task awaits it.
    EXPECT_THROW(engine::Delay(std::nan("")), engine::ArgumentError);
}

TEST_F(DelayTest, OnlyRealTimeDelaysRunWhileTheTimeScaleIsZero) {
    GetClock().SetTimeScale(0.0f);
    StartTask(Wait(&journal, "scaled", engine::Delay(1.0)));
    StartTask(Wait(&journal, "real", engine::Delay(1.0, TimeBase::Real)));
    Step(90);
    EXPECT_THAT(journal, ElementsAre("real:done@60"));
    // The scaled delay gained nothing in the 90 frames at scale zero, so its full 60 frames start
    // here and it ends in frame 150.
    GetClock().SetTimeScale(1.0f);
    Step(60);
    EXPECT_THAT(journal, ElementsAre("real:done@60", "scaled:done@150"));
}

TEST_F(DelayTest, ACancelledDelayResumesAtTheNextAdvanceWithTheFlagAndLogsNothing) {
    struct Case {
        const char* name;
        int cancelInFrame;  // 0: before the wait starts
        double seconds;
        const char* expected;
    };
    // In the last case 0.5 s runs out in frame 30, the frame of the cancellation, and the
    // cancellation wins. A token cancelled beforehand does not suspend until a step: the entry is
    // already written in frame 0.
    const Case cases[] = {
        {"during the wait", 10, 1.0, "d:cancelled@10"},
        {"before the wait", 0, 1.0, "d:cancelled@0"},
        {"in the frame it runs out", 30, 0.5, "d:cancelled@30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runtime.emplace();
        journal.clear();
        CancellationTokenSource source;
        if (c.cancelInFrame == 0) {
            source.Cancel();
        }
        // Cancelling from an update and expecting the resumption in the same frame number fixes an
        // order: waits are advanced after the updates of their frame.
        AddProbe("canceller")->onUpdate = [&] {
            if (engine::Time::FrameCount() == c.cancelInFrame) {
                source.Cancel();
            }
        };
        StartTask(Wait(&journal, "d", engine::Delay(c.seconds, source.Token())));
        Step(61);
        EXPECT_THAT(Only("d:"), ElementsAre(c.expected));
        EXPECT_EQ(PendingJobs(), 0);
    }
    EXPECT_TRUE(log.Entries().empty());
}

// A countdown that a cancellation ends silently, as game flows use it.
Task<> Countdown(Journal* journal, engine::CancellationToken token) {
    for (int count = 3; count > 0;) {
        // The flag is tested before the count goes down, so a cancelled second leaves no entry and
        // "finished" is skipped too.
        if (co_await engine::Delay(1000, token)) {
            co_return;
        }
        --count;
        Note(journal, "count " + std::to_string(count));
    }
    Note(journal, "finished");
}

TEST_F(DelayTest, ACancelledCountdownStopsWithoutAnotherStep) {
    CancellationTokenSource source;
    StartTask(Countdown(&journal, source.Token()));
    Step(90);
    // Frame 90 is halfway through the second wait, which would end in frame 120. The 120 steps
    // that follow would show a "count 1" if the cancellation, or the release after it, failed to
    // end the countdown.
    source.Cancel();
    source.Release();
    Step(120);
    EXPECT_THAT(journal, ElementsAre("count 2@60"));
    EXPECT_EQ(PendingJobs(), 0);
    EXPECT_TRUE(log.Entries().empty());
}

// Release closes the source to Cancel and Token, which then throw, but keeps the answer to
// IsCancellationRequested on both sides; a second Release is harmless.
TEST_F(DelayTest, AReleasedSourceLeavesItsTokensAsTheyWere) {
    CancellationTokenSource cancelled;
    engine::CancellationToken gone = cancelled.Token();
    cancelled.Cancel();
    cancelled.Release();
    EXPECT_TRUE(gone.IsCancellationRequested());
    EXPECT_TRUE(cancelled.IsCancellationRequested());
    EXPECT_THROW(cancelled.Cancel(), engine::ArgumentError);
    EXPECT_THROW((void)cancelled.Token(), engine::ArgumentError);
    EXPECT_NO_THROW(cancelled.Release());

    CancellationTokenSource released;
    StartTask(Wait(&journal, "d", engine::Delay(0.5, released.Token())));
    released.Release();
    EXPECT_FALSE(engine::CancellationToken().CanBeCancelled());
    Step(30);
    EXPECT_THAT(journal, ElementsAre("d:done@30")) << "never cancelled, so it runs out";
}

Task<> NoteWhen(Journal* journal, std::string label, engine::UntilAwaiter until) {
    co_await until;
    Note(journal, label);
}

Task<> NoteAfterFrames(Journal* journal, std::string label, int frames) {
    co_await engine::WaitFrames(frames);
    Note(journal, label);
}

// Four kinds of wait fall due in frame 30: 0.5 s, a predicate on the frame count, 500 ms and 30
// frames. The labels are out of alphabetical order, so b, a, d, c can only come from the order of
// the StartTask calls.
TEST_F(DelayTest, WaitsDueTogetherResumeInTheOrderTheyWereRegistered) {
    StartTask(Wait(&journal, "b", engine::Delay(0.5)));
    StartTask(NoteWhen(&journal, "a",
                       engine::WaitUntil([] { return engine::Time::FrameCount() == 30; })));
    StartTask(Wait(&journal, "d", engine::Delay(500)));
    StartTask(NoteAfterFrames(&journal, "c", 30));
    Step(30);
    EXPECT_THAT(journal, ElementsAre("b:done@30", "a@30", "d:done@30", "c@30"));
}

}  // namespace
}  // namespace taskstest
