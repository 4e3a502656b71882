// Routines hosted on components: synchronous start, what stops them (and what does not), stopping
// from inside, refusal on inactive hosts, and errors.

#include <functional>
#include <stdexcept>

#include "TasksFixture.h"
#include "engine/core/Errors.h"
#include "engine/core/Transform.h"
#include "engine/tasks/Awaiters.h"
#include "engine/tasks/Routines.h"

namespace taskstest {
namespace {

using engine::Routine;
using engine::RoutineHandle;
using engine::Routines;
using ::testing::ElementsAre;

// Routines are started on probes and watched from outside through three things: tick counters, the
// handle's IsRunning, and a count of live coroutine frames. Start runs the body at once up to its
// first wait, and each step then resumes it once per NextFrame. The tests stop routines through
// handles, through the host or from inside the body, and check that a stopped routine neither
// resumes nor leaves its frame behind.
class RoutineTest : public TasksTest {};

// The loop has no exit, so the guard, a local of the coroutine, goes away only when the frame
// itself is destroyed; live thus counts frames that still exist.
Routine Ticker(int* ticks, int* live) {
    FrameGuard guard(live);
    for (;;) {
        co_await engine::NextFrame();
        ++*ticks;
    }
}

TEST_F(RoutineTest, ARoutineStopsWithItsObjectButNotWithItsComponent) {
    struct Case {
        const char* name;
        std::function<void(Probe& host)> act;
        int ticks;  // of five frames; destruction waits for the end of its frame
        bool stops;
    };
    // Two steps come before the act and three after. Deactivation stops the routine on the spot,
    // leaving 2 ticks; a deferred Destroy lets it tick once more in frame 3; disabling the
    // component changes nothing, giving 5.
    const Case cases[] = {
        {"object deactivated", [](Probe& host) { host.GetGameObject()->SetActive(false); }, 2,
         true},
        {"parent deactivated",
         [](Probe& host) { host.GetTransform()->GetParent()->GetGameObject()->SetActive(false); },
         2, true},
        {"object destroyed", [](Probe& host) { engine::Object::Destroy(host.GetGameObject()); }, 3,
         true},
        {"component destroyed", [](Probe& host) { engine::Object::Destroy(&host); }, 3, true},
        {"component disabled", [](Probe& host) { host.SetEnabled(false); }, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runtime.emplace();
        Probe* host = AddProbe("host");
        // The parent is there for the second case, where the host's own object is not switched off
        // itself but becomes inactive through its parent.
        host->GetTransform()->SetParent(engine::GameObject::Create("parent")->GetTransform());
        int ticks = 0;
        int live = 0;
        RoutineHandle handle = Routines::Start(*host, Ticker(&ticks, &live));
        Step(2);
        c.act(*host);
        Step(3);
        EXPECT_EQ(ticks, c.ticks);
        EXPECT_EQ(handle.IsRunning(), !c.stops);
        EXPECT_EQ(live, c.stops ? 0 : 1) << "a stopped routine's frame is destroyed";
        // A routine still running holds pointers to this case's counters: end it while they live.
        runtime.reset();
    }
}

// stop is taken by value so that it lives in the coroutine frame; the caller's temporary is gone
// by frame 1, when it is called.
Routine StopsItself(Journal* journal, std::function<void()> stop) {
    Note(journal, "start");
    co_await engine::NextFrame();
    // Stopping cannot unwind a body that is running: the code after this call still executes, and
    // the routine ends at its next co_await.
    stop();
    Note(journal, "runs on to its next wait");
    co_await engine::NextFrame();
    Note(journal, "never");
}

TEST_F(RoutineTest, ARoutineThatStopsItselfNeverResumes) {
    struct Case {
        const char* name;
        std::function<void(Probe& host, const RoutineHandle& self)> stop;
    };
    const Case cases[] = {
        {"by its handle", [](Probe&, const RoutineHandle& self) { Routines::Stop(self); }},
        {"with all of its host's",
         [](Probe& host, const RoutineHandle&) { Routines::StopAll(host); }},
        {"by deactivating its object",
         [](Probe& host, const RoutineHandle&) { host.GetGameObject()->SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runtime.emplace();
        journal.clear();
        Probe* host = AddProbe("host");
        RoutineHandle self;
        // The lambda captures self by reference because the handle exists only once Start has
        // returned. That is early enough, as stop is first called in frame 1, after the
        // assignment.
        self = Routines::Start(*host, StopsItself(&journal, [&] { c.stop(*host, self); }));
        Step(3);
        EXPECT_THAT(Only("start"), ElementsAre("start@0"));
        EXPECT_THAT(Only("runs"), ElementsAre("runs on to its next wait@1"));
        EXPECT_THAT(Only("never"), ElementsAre());
        EXPECT_FALSE(self.IsRunning());
    }
}

TEST_F(RoutineTest, StopAndStopAllEndOnlyTheirRoutines) {
    Probe* host = AddProbe("host");
    Probe* other = AddProbe("other");
    int ticks[3] = {};
    int live = 0;
    RoutineHandle first = Routines::Start(*host, Ticker(&ticks[0], &live));
    RoutineHandle second = Routines::Start(*host, Ticker(&ticks[1], &live));
    RoutineHandle elsewhere = Routines::Start(*other, Ticker(&ticks[2], &live));
    Step();
    Routines::Stop(first);
    // Stopping a routine twice, or through an empty handle, does nothing. First keeps its 1 tick,
    // second gets a 2nd before StopAll, and the routine on the other host reaches 3.
    Routines::Stop(first);
    Routines::Stop(RoutineHandle());
    Step();
    Routines::StopAll(*host);
    Step();
    EXPECT_EQ(ticks[0], 1);
    EXPECT_EQ(ticks[1], 2);
    EXPECT_EQ(ticks[2], 3);
    EXPECT_FALSE(second.IsRunning());
    EXPECT_TRUE(elsewhere.IsRunning());
    EXPECT_EQ(live, 1);
}

// Without a wait the body finishes inside Start, so the returned handle is already not running.
Routine Mark(Journal* journal) {
    Note(journal, "ran");
    co_return;
}

Routine FailLater() {
    co_await engine::Delay(0.1);
    throw std::runtime_error("routine failed");
}

TEST_F(RoutineTest, StartRunsAtOnceOnActiveHostsOnlyAndErrorsAreLoggedWithTheHost) {
    Probe* host = AddProbe("host");
    RoutineHandle done = Routines::Start(*host, Mark(&journal));
    EXPECT_THAT(journal, ElementsAre("ran@0"));
    EXPECT_FALSE(done.IsRunning());

    journal.clear();
    // An inactive host is refused softly, with an error in the log and a handle that does not run,
    // whereas a destroyed host throws further down. The empty journal shows that the body was not
    // entered.
    host->GetGameObject()->SetActive(false);
    RoutineHandle refused = Routines::Start(*host, Mark(&journal));
    EXPECT_FALSE(refused.IsRunning());
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "inactive"));

    // Cleared so that the count of 1 below covers only the routine's own failure, thrown in frame
    // 6, and not the refusal just logged.
    log.Clear();
    host->GetGameObject()->SetActive(true);
    Routines::Start(*host, FailLater());
    Step(10);
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(log.Entries()[0].message, "std::runtime_error: routine failed");
    EXPECT_EQ(log.Entries()[0].contextId, host->GetInstanceID());

    engine::Object::DestroyImmediate(host);
    EXPECT_THROW(Routines::Start(*host, Mark(&journal)), engine::MissingReferenceError);
    // A fresh, live host, so that the empty routine is the only possible cause of the exception.
    EXPECT_THROW(Routines::Start(*AddProbe("x"), Routine()), engine::ArgumentError);
}

}  // namespace
}  // namespace taskstest
