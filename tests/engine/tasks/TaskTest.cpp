// Tasks: composition, lazy start, exceptions, and what a task does to the objects it runs for
// (keeps them in memory, survives their destruction, ends cleanly at shutdown).

#include <memory>
#include <stdexcept>
#include <string>

#include "TasksFixture.h"
#include "engine/core/Errors.h"
#include "engine/core/Transform.h"
#include "engine/tasks/Awaiters.h"
#include "engine/tasks/Invoke.h"
#include "engine/tasks/Routines.h"
#include "engine/tasks/Task.h"

namespace taskstest {
namespace {

using engine::Task;
using ::testing::ElementsAre;

// Small coroutines await one another, throw, or wait for ever, and the tests start them with
// StartTask, step the engine and look at results, log entries and pending jobs. A task object does
// nothing until it is started or awaited; once started it runs straight through to the first wait
// that really suspends, so some effects are checked without a step. Weak pointers and a count of
// live coroutine frames show when the engine lets go of hosts and suspended tasks.
class TaskTest : public TasksTest {};

Task<int> Answer() {
    co_return 42;
}

Task<int> AnswerNextFrame(Journal* journal) {
    co_await engine::NextFrame();
    Note(journal, "inner");
    co_return 7;
}

Task<> Sum(Journal* journal, int* out) {
    const int now = co_await Answer();
    // Answer finished without suspending, but this await suspends the whole chain until frame 1.
    // The result is written only after it, 42 + 7 = 49, which is why the caller still reads 0
    // straight after the start.
    const int later = co_await AnswerNextFrame(journal);
    *out = now + later;
    Note(journal, "sum");
}

Task<> Mark(Journal* journal) {
    Note(journal, "ran");
    co_return;
}

TEST_F(TaskTest, TasksRunWhenStartedOrAwaitedAndGiveTheirValues) {
    {
        Task<> dropped = Mark(&journal);
        EXPECT_TRUE(dropped.IsValid());
    }
    EXPECT_TRUE(journal.empty()) << "a task that is neither started nor awaited never runs";

    int sum = 0;
    StartTask(Sum(&journal, &sum));
    EXPECT_EQ(sum, 0) << "the start runs up to the first real wait only";
    Step();
    EXPECT_EQ(sum, 49);
    // Both entries carry frame 1: an awaiting task goes on in the frame in which the inner one
    // finishes, without an extra frame of delay.
    EXPECT_THAT(journal, ElementsAre("inner@1", "sum@1"));
    EXPECT_EQ(PendingJobs(), 0);
}

Task<int> FailNextFrame() {
    co_await engine::NextFrame();
    throw std::runtime_error("inner failure");
}

// The inner exception is thrown in frame 1 and comes out of the co_await, so an ordinary catch
// works. Being handled here, it does not reach the error log.
Task<> CatchFailure(std::string* caught) {
    try {
        co_await FailNextFrame();
    } catch (const std::runtime_error& e) {
        *caught = e.what();
    }
}

TEST_F(TaskTest, AnExceptionInAnAwaitedTaskReachesTheAwaiter) {
    std::string caught;
    StartTask(CatchFailure(&caught));
    Step();
    EXPECT_EQ(caught, "inner failure");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

Task<> Tick(int* ticks) {
    for (;;) {
        co_await engine::NextFrame();
        ++*ticks;
    }
}

// With true the exception is thrown while StartTask is still on the stack, with false from a later
// frame; both must end in the log and not in the caller.
Task<> Explode(bool beforeFirstWait) {
    if (!beforeFirstWait) {
        co_await engine::NextFrame();
    }
    throw engine::ArgumentError("bad duck");
}

TEST_F(TaskTest, AnEscapingExceptionIsLoggedWithItsContextAndEndsOnlyThatTask) {
    for (bool beforeFirstWait : {true, false}) {
        SCOPED_TRACE(beforeFirstWait ? "thrown inside the start" : "thrown after a wait");
        log.Clear();
        int ticks = 0;
        // One ticking task is started before the failing one and one after it, so a failure that
        // broke off the frame's other work would show on either side. Three steps of two tasks
        // give 6 ticks, and these two are the pending jobs left.
        StartTask(Tick(&ticks));
        Probe* spawner = AddProbe("Spawner");
        EXPECT_NO_THROW(StartTask(Explode(beforeFirstWait), spawner));
        StartTask(Tick(&ticks));
        Step(3);
        EXPECT_EQ(ticks, 6) << "both other tasks kept running";
        ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
        const engine::LogEntry& entry = log.Entries().back();
        EXPECT_EQ(entry.message, "engine::ArgumentError: bad duck");
        EXPECT_EQ(entry.contextId, spawner->GetInstanceID());
        EXPECT_EQ(PendingJobs(), 2);
        runtime.emplace();  // a fresh runtime for the next case (the old one ends its tasks)
    }
}

// Answer never suspends, so both awaits happen inside StartTask and the flag can be checked
// without a step. The second await throws because the task's value has already been taken.
Task<> AwaitTwice(bool* refused) {
    Task<int> answer = Answer();
    co_await answer;
    try {
        co_await answer;
    } catch (const engine::ArgumentError&) {
        *refused = true;
    }
}

TEST_F(TaskTest, EmptyAndUsedTasksAreRefused) {
    Task<> empty;
    EXPECT_THROW(StartTask(std::move(empty)), engine::ArgumentError);
    bool refused = false;
    StartTask(AwaitTwice(&refused));
    EXPECT_TRUE(refused);
}

// A component that starts a task from OnStart, the way game code does.
class Hunter : public engine::Component {
public:
    ENGINE_TYPE_NAME("Test.Hunter")

    explicit Hunter(Journal* journal) : journal_(journal) {}
    int shots = 0;

protected:
    // Passing this as the context is what keeps the component in memory while the task waits; the
    // coroutine itself holds only a plain pointer to it.
    void OnStart() override { StartTask(HuntAsync(), this); }

private:
    Task<> HuntAsync() {
        co_await engine::Delay(500);
        ++shots;  // own fields stay readable after the object is gone
        Note(journal_, "hunt " + std::to_string(shots));
        GetTransform()->SetLocalPosition(glm::vec3(1.0f));  // the object is gone: this throws
        Note(journal_, "unreachable");
    }

    Journal* journal_;
};

TEST_F(TaskTest, ATaskOutlivesItsDestroyedHostAndItsEngineCallsFailSafely) {
    auto* object = engine::GameObject::Create("Hunter");
    Hunter* hunter = object->AddComponent<Hunter>(&journal);
    // A weak pointer lets the test see when the host is freed without keeping it in memory itself.
    std::weak_ptr<engine::Object> weak = hunter->weak_from_this();
    // The error names its host, so the host must still be in memory when it is logged.
    struct HostWatch final : engine::LogSink {
        std::weak_ptr<engine::Object>* host = nullptr;
        std::vector<bool> aliveAtError;
        void Write(const engine::LogEntry& entry) override {
            if (entry.level == engine::LogLevel::Error) {
                aliveAtError.push_back(!host->expired());
            }
        }
    };
    auto watch = std::make_shared<HostWatch>();
    watch->host = &weak;
    engine::Log::AddSink(watch);
    // OnStart runs in this first frame and starts the 500 ms wait, 30 frames long, so the hunt
    // goes on in frame 31, well after the object is destroyed.
    Step();
    engine::Object::Destroy(object);
    Step();  // destroyed, and the frame's graveyard emptied
    ASSERT_FALSE(weak.expired()) << "the task keeps its host in memory";
    EXPECT_TRUE(hunter->IsDestroyed());

    Step(30);
    // The host is released with the task, so only the journal may be read now.
    EXPECT_THAT(journal, ElementsAre("hunt 1@31"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "MissingReferenceError"), 1);
    EXPECT_TRUE(weak.expired()) << "released when the task ended";
    // The sink points at the local weak pointer, so it must leave the log before this function
    // returns.
    engine::Log::RemoveSink(watch.get());
    // Exactly one true: a single error was written, and the host still existed at that moment.
    EXPECT_THAT(watch->aliveAtError, ElementsAre(true));
}

Task<> WaitForever(int* live) {
    FrameGuard guard(live);
    co_await engine::WaitUntil([] { return false; });
}

// Awaiting another coroutine keeps two frames suspended at once, so one such task adds 2 to live.
Task<> AwaitForever(int* live) {
    FrameGuard guard(live);
    co_await WaitForever(live);
}

TEST_F(TaskTest, ShutdownDestroysEverySuspendedFrameOnce) {
    int live = 0;
    Probe* host = AddProbe("Host");
    std::weak_ptr<engine::Object> weakHost = host->weak_from_this();
    StartTask(AwaitForever(&live), host);
    StartTask(WaitForever(&live));
    engine::Routines::Start(*host, WaitForever(&live));
    engine::Invoke(
        *host, [] {}, 100.0f);
    Step(2);
    // The nested task holds 2 frames, the plain task 1 and the routine 1, which makes 4. The
    // delayed call has no guarded frame; it is there as one more job that refers to the host at
    // shutdown.
    EXPECT_EQ(live, 4);

    runtime.reset();
    // Exactly 0 matters: a frame left behind would keep the count above it, and one destroyed
    // twice would bring it below.
    EXPECT_EQ(live, 0);
    // Neither the tasks, the routine nor the delayed call may hold on to the host once the runtime
    // is gone.
    EXPECT_TRUE(weakHost.expired());
}

}  // namespace
}  // namespace taskstest
