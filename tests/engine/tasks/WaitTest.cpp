// Where in the frame each wait resumes (next frame, N frames, end of frame, fixed step), and the
// condition waits: a predicate, a scene operation.

#include <memory>
#include <stdexcept>

#include "TasksFixture.h"
#include "engine/core/Clock.h"
#include "engine/core/Errors.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/tasks/Awaiters.h"
#include "engine/tasks/Routines.h"

namespace taskstest {
namespace {

using engine::Routine;
using engine::Task;
using ::testing::ElementsAre;

class WaitTest : public TasksTest {};

// Started in frame 1, this notes "next" in frame 2 and "two more" in frame 2 + 2 = 4. A wait of
// zero frames does not suspend, so "no wait" also falls in frame 4.
Routine NextFrames(Journal* journal) {
    Note(journal, "start");
    co_await engine::NextFrame();
    Note(journal, "next");
    co_await engine::WaitFrames(2);
    Note(journal, "two more");
    co_await engine::WaitFrames(0);
    Note(journal, "no wait");
}

TEST_F(WaitTest, FrameWaitsResumeAtTheAdvanceOfTheirFrame) {
    Probe* probe = AddProbe("p");
    probe->onUpdate = [&] {
        // The hook runs on every update, so the frame check starts the routine just once. The body
        // runs inside Start up to its first wait, which puts "start" between the update and the
        // late update.
        if (engine::Time::FrameCount() == 1) {
            engine::Routines::Start(*probe, NextFrames(&journal));
        }
    };
    Step(4);
    EXPECT_THAT(journal, ElementsAre("p:update@1", "start@1", "p:late@1",  //
                                     "p:update@2", "next@2", "p:late@2",   //
                                     "p:update@3", "p:late@3",             //
                                     "p:update@4", "two more@4", "no wait@4", "p:late@4"));
}

// The first wait shows whether a pending destruction has been carried out yet, the second that
// waiting again at the end of a frame means the end of the next one. After the second wait doomed
// must not be touched, as the object is gone by then.
Routine AtEndOfFrame(Journal* journal, engine::GameObject* doomed) {
    co_await engine::EndOfFrame();
    Note(journal, doomed->IsDestroyed() ? "eof, destroyed" : "eof, not yet destroyed");
    co_await engine::EndOfFrame();
    Note(journal, "eof again");
}

TEST_F(WaitTest, EndOfFrameResumesAfterLateUpdateAndBeforeDeferredDestruction) {
    Probe* probe = AddProbe("p");
    auto* doomed = engine::GameObject::Create("doomed");
    Step();
    // Frame 1 is already over here, so the first wait ends in frame 2. Destroy leaves the object
    // in place until that frame's end, which is why the routine can still read it.
    engine::Routines::Start(*probe, AtEndOfFrame(&journal, doomed));
    engine::Object::Destroy(doomed);
    Step(2);
    EXPECT_THAT(journal, ElementsAre("p:update@1", "p:late@1",  //
                                     "p:update@2", "p:late@2", "eof, not yet destroyed@2",
                                     "p:update@3", "p:late@3", "eof again@3"));
}

Routine DestroyAtEndOfFrame(engine::GameObject* victim) {
    co_await engine::EndOfFrame();
    engine::Object::Destroy(victim);
}

TEST_F(WaitTest, ADestroyFromAnEndOfFrameRoutineTakesEffectInThatFrame) {
    Probe* probe = AddProbe("p");
    auto* victim = engine::GameObject::Create("victim");
    engine::Ref<engine::GameObject> ref = victim;
    Step();
    engine::Routines::Start(*probe, DestroyAtEndOfFrame(victim));
    Step();
    EXPECT_FALSE(ref);
}

Routine OnFixedSteps(Journal* journal, int steps) {
    for (int i = 0; i < steps; ++i) {
        // One wait gives one resume, even when several fixed steps run in one frame. A resume at
        // another time would be noted as "outside" and be missing from the "step" entries.
        co_await engine::NextFixedStep();
        Note(journal, engine::Runtime::Current().GetClock().IsInFixedStep() ? "step" : "outside");
    }
}

TEST_F(WaitTest, NextFixedStepResumesInsideTheFixedStepAfterFixedUpdate) {
    Probe* probe = AddProbe("p");
    probe->noteFixed = true;
    engine::Routines::Start(*probe, OnFixedSteps(&journal, 3));
    // The elapsed totals are 0.01, 0.04 and 0.06 s; the expected 0, 2 and 3 fixed steps fit a step
    // of 0.02 s.
    runtime->Step(0.01);  // no fixed step yet
    runtime->Step(0.03);  // two fixed steps, one resume each
    runtime->Step(0.02);
    EXPECT_THAT(Only("p:fixed"), ElementsAre("p:fixed@2", "p:fixed@2", "p:fixed@3"));
    EXPECT_THAT(Only("step"), ElementsAre("step@2", "step@2", "step@3"));
    // Entries 0 and 1 are the update and late update of frame 1, so index 2 is the first fixed
    // step.
    EXPECT_EQ(journal[2], "p:fixed@2");
    EXPECT_EQ(journal[3], "step@2") << "after the component's fixed update of the same step";
}

// The predicate is moved into the wait, but what it captures by reference must outlive that wait.
// An exception it throws comes out of the co_await, so this try block catches it.
Task<> Until(Journal* journal, std::function<bool()> predicate) {
    try {
        co_await engine::WaitUntil(std::move(predicate));
        Note(journal, "until");
    } catch (const std::runtime_error& e) {
        Note(journal, std::string("caught ") + e.what());
    }
}

TEST_F(WaitTest, WaitUntilPollsOncePerFrameAndResumesInTheFrameItHolds) {
    int polls = 0;
    bool ready = false;
    // The component's update sets the flag in frame 5 and the wait ends in that same frame, so the
    // poll has to come after the updates.
    AddProbe("p")->onUpdate = [&] { ready = engine::Time::FrameCount() >= 5; };
    StartTask(Until(&journal, [&] {
        ++polls;
        return ready;
    }));
    Step(6);
    EXPECT_THAT(Only("until"), ElementsAre("until@5"));
    EXPECT_EQ(polls, 6) << "once when awaited, then once in each of frames 1 to 5";

    journal.clear();
    StartTask(Until(&journal, [] { return true; }));
    EXPECT_THAT(journal, ElementsAre("until@6")) << "a predicate that holds continues at once";

    // The poll made on awaiting, still in frame 6, returns false and suspends the task; the poll
    // in frame 7 throws.
    StartTask(Until(&journal, [] {
        if (engine::Time::FrameCount() == 7) {
            throw std::runtime_error("bad predicate");
        }
        return false;
    }));
    Step();
    EXPECT_THAT(Only("caught"), ElementsAre("caught bad predicate@7"));
    EXPECT_THROW(engine::WaitUntil(nullptr), engine::ArgumentError);
}

// Taking the shared pointer by value keeps the operation alive while the coroutine is suspended.
Task<> AwaitLoad(Journal* journal, std::shared_ptr<engine::AsyncOperation> operation) {
    co_await engine::WaitForOperation(std::move(operation));
    Note(journal, "loaded");
}

TEST_F(WaitTest, AnAwaitedSceneOperationResumesInTheFrameItCompletes) {
    auto& scenes = runtime->GetSceneManager();
    scenes.SetBuildList({{"Field", [](engine::Scene&) {}}});
    std::shared_ptr<engine::AsyncOperation> load = scenes.LoadSceneAsync("Field");
    ASSERT_TRUE(load);
    StartTask(AwaitLoad(&journal, load));
    int doneInFrame = 0;
    // The bound of five frames makes a load that never finishes fail the assertion below instead
    // of hanging. Zero can stand for "not done" because the first step already brings the frame
    // count to 1.
    for (int i = 0; i < 5 && doneInFrame == 0; ++i) {
        Step();
        EXPECT_EQ(journal.empty(), !load->IsDone());
        if (load->IsDone()) {
            doneInFrame = engine::Time::FrameCount();
        }
    }
    ASSERT_GT(doneInFrame, 0);
    EXPECT_THAT(journal, ElementsAre("loaded@" + std::to_string(doneInFrame)));

    journal.clear();
    StartTask(AwaitLoad(&journal, load));
    EXPECT_THAT(journal, ElementsAre("loaded@" + std::to_string(doneInFrame)))
        << "an operation that is done already continues at once";
    EXPECT_THROW(engine::WaitForOperation(nullptr), engine::ArgumentError);
}

}  // namespace
}  // namespace taskstest
