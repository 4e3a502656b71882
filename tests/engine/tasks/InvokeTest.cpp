// Delayed calls on a component: several per host, scaled time, what cancels them, and errors.

#include <functional>
#include <stdexcept>

#include "TasksFixture.h"
#include "engine/core/Errors.h"
#include "engine/tasks/Invoke.h"

namespace taskstest {
namespace {

using ::testing::ElementsAre;

// The tests queue callbacks on a probe with engine::Invoke, step the engine at 60 frames a second,
// and then look at the journal or a counter to see which callbacks ran and when. PendingJobs at
// the end shows that fired, cancelled and refused calls leave nothing queued.
class InvokeTest : public TasksTest {};

TEST_F(InvokeTest, SeveralDelayedCallsOnOneHostAllFireInScaledTime) {
    Probe* host = AddProbe("host");
    engine::Invoke(
        *host, [&] { Note(&journal, "a"); }, 0.5f);
    engine::Invoke(
        *host, [&] { Note(&journal, "b"); }, 0.1f);
    engine::Invoke(
        *host, [&] { Note(&journal, "c"); }, 0.5f);
    engine::Invoke(
        *host, [&] { Note(&journal, "now"); }, 0.0f);
    // By frame 10 the 0.1 s call has fired in frame 6 and the zero delay in frame 1, not inside
    // Invoke itself. The 0.5 s calls have used 10 of their 30 frames; the 60 frames at scale zero
    // add nothing, so the other 20 end in frame 90.
    Step(10);
    GetClock().SetTimeScale(0.0f);
    Step(60);
    GetClock().SetTimeScale(1.0f);
    Step(30);
    EXPECT_THAT(Only("a"), ElementsAre("a@90"));
    EXPECT_THAT(Only("b"), ElementsAre("b@6"));
    EXPECT_THAT(Only("c"), ElementsAre("c@90"));
    EXPECT_THAT(Only("now"), ElementsAre("now@1"));
    EXPECT_EQ(PendingJobs(), 0);
}

TEST_F(InvokeTest, OnlyCancelAllAndDestructionCancelDelayedCalls) {
    struct Case {
        const char* name;
        std::function<void(Probe& host)> act;
        bool fires;
    };
    const Case cases[] = {
        {"cancel all", [](Probe& host) { engine::CancelInvokes(host); }, false},
        {"host destroyed", [](Probe& host) { engine::Object::Destroy(&host); }, false},
        {"object destroyed", [](Probe& host) { engine::Object::Destroy(host.GetGameObject()); },
         false},
        {"object deactivated", [](Probe& host) { host.GetGameObject()->SetActive(false); }, true},
        {"host disabled", [](Probe& host) { host.SetEnabled(false); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runtime.emplace();
        Probe* host = AddProbe("host");
        int calls = 0;
        engine::Invoke(
            *host, [&] { ++calls; }, 0.5f);
        engine::Invoke(
            *host, [&] { ++calls; }, 1.0f);
        Step(10);
        c.act(*host);
        // The calls are due in frames 30 and 60 and the act comes after frame 10, so stepping to
        // frame 70 passes both. Destroy is deferred to the end of a frame, still well ahead of the
        // first call.
        Step(60);
        EXPECT_EQ(calls, c.fires ? 2 : 0);
        EXPECT_EQ(PendingJobs(), 0);
    }
}

// Both calls fall due in frame 6, and the one that throws was queued first: the second flag shows
// that the exception is caught per call and does not cut the frame's other calls short.
TEST_F(InvokeTest, AFailingCallIsLoggedWithItsHostAndBadArgumentsAreRefused) {
    Probe* host = AddProbe("host");
    bool second = false;
    engine::Invoke(
        *host, [] { throw std::logic_error("bad call"); }, 0.1f);
    engine::Invoke(
        *host, [&] { second = true; }, 0.1f);
    Step(6);
    EXPECT_TRUE(second);
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(log.Entries()[0].message, "std::logic_error: bad call");
    EXPECT_EQ(log.Entries()[0].contextId, host->GetInstanceID());

    EXPECT_THROW(engine::Invoke(*host, nullptr, 1.0f), engine::ArgumentError);
    EXPECT_THROW(engine::Invoke(
                     *host, [] {}, std::nanf("")),
                 engine::ArgumentError);
    // Destroyed at once, since after a deferred Destroy the host would still count as alive in the
    // next call and nothing would be thrown.
    engine::Object::DestroyImmediate(host);
    EXPECT_THROW(engine::Invoke(
                     *host, [] {}, 1.0f),
                 engine::MissingReferenceError);
    EXPECT_EQ(PendingJobs(), 0);
}

}  // namespace
}  // namespace taskstest
