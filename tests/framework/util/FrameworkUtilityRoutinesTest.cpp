// FrameworkUtility's deferred calls: frames, fixed steps and scaled seconds counted on a host's
// routine, the interval's activity checks, and what ends them early.

#include <functional>
#include <string>
#include <vector>

#include "UtilFixture.h"
#include "engine/core/Errors.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Routines.h"
#include "framework/util/FrameworkUtility.h"
#include "tests/engine/core/RuntimeFixture.h"

namespace utiltest {
namespace {

// Counts the fixed steps its object takes part in.
class FixedCounter : public engine::Component {
public:
    ENGINE_TYPE_NAME("Test.FixedCounter")
    int steps = 0;

protected:
    // The running count lets a callback record which fixed step it ran in, and whether this
    // component had already had its turn in that step.
    void OnFixedUpdate() override { ++steps; }
};

class DeferredCallTest : public RuntimeTest {
protected:
    // The host is itself a FixedCounter, so the object that owns the routines also reports its
    // fixed steps.
    DeferredCallTest() { host = engine::GameObject::Create("Host")->AddComponent<FixedCounter>(); }

    // Each callback captures the fixture and adds to the same counter, so a test that uses several
    // of them checks their sum.
    std::function<void()> Count() {
        return [this] { ++calls; };
    }

    FixedCounter* host = nullptr;
    int calls = 0;
};

TEST_F(DeferredCallTest, ZeroOrFewerUpdatesOrTicksCallBeforeTheStartReturns) {
    // Zero and a negative count share one path: the callback runs inside the starting call, and
    // the handle that comes back is already finished.
    for (int n : {0, -3}) {
        SCOPED_TRACE(n);
        calls = 0;
        EXPECT_FALSE(FrameworkUtility::InUpdates(host, n, Count()).IsRunning());
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(FrameworkUtility::InFixedUpdates(host, n, Count()).IsRunning());
        EXPECT_EQ(calls, 2);
        // These frames would reveal a routine that had called at once but still stayed scheduled.
        Step(3);
        EXPECT_EQ(calls, 2) << "once only";
    }
}

TEST_F(DeferredCallTest, InUpdatesCallsAfterThatManyFrames) {
    for (int n : {1, 2, 5}) {
        SCOPED_TRACE(n);
        calls = 0;
        const engine::RoutineHandle handle = FrameworkUtility::InUpdates(host, n, Count());
        // Stops one frame short of the target. For n = 1 this steps zero frames, which shows that
        // the start itself does not call.
        Step(n - 1);
        EXPECT_EQ(calls, 0);
        EXPECT_TRUE(handle.IsRunning());
        Step();
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(handle.IsRunning());
    }
    calls = 0;
    FrameworkUtility::OnUpdate(host, Count());
    EXPECT_EQ(calls, 0);
    Step();
    EXPECT_EQ(calls, 1) << "OnUpdate waits one frame";
}

TEST_F(DeferredCallTest, InFixedUpdatesCallsRightAfterTheLastOfItsFixedSteps) {
    // 60 Hz frames against 50 Hz fixed steps: some frames have none, so frames do not count.
    std::vector<int> seen;
    // The longer wait is started first, yet the expected order is 1 then 7, so the order of calls
    // follows the step counts and not the order of starting.
    FrameworkUtility::InFixedUpdates(host, 7, [&] { seen.push_back(host->steps); });
    FrameworkUtility::OnFixedUpdate(host, [&] { seen.push_back(host->steps); });
    // Twenty frames are a third of a second, or about 16 fixed steps, enough for the wait of 7.
    // Reading exactly 1 and 7 also shows that the host's own OnFixedUpdate runs before the
    // callback in the same step.
    Step(20);
    EXPECT_THAT(seen, ::testing::ElementsAre(1, 7));
}

TEST_F(DeferredCallTest, InSecondsCountsScaledTimeAndStopsWhilePaused) {
    // The scale is set before the start, so no scaled time can build up while the five real
    // seconds pass.
    runtime.GetClock().SetTimeScale(0.0f);
    FrameworkUtility::InSeconds(host, 1.0f, Count());
    Run(5.0);
    EXPECT_EQ(calls, 0) << "frozen at time scale 0";

    runtime.GetClock().SetTimeScale(2.0f);
    // 0.45 real seconds at scale 2 make 0.9 scaled seconds, just short of 1. The next 0.1 brings
    // the total to 1.1 and the call falls due.
    Run(0.45);
    EXPECT_EQ(calls, 0);
    Run(0.1);
    EXPECT_EQ(calls, 1) << "one scaled second is half a real one at scale 2";
}

TEST_F(DeferredCallTest, EndOfFrameCallsAfterTheLateUpdateOfTheSameFrame) {
    enginetest::Journal journal;
    auto* hooked =
        engine::GameObject::Create("Hooked")->AddComponent<enginetest::Hooked>(&journal, "hooked");
    // The value -1 means nothing is scheduled yet. Only the first update passes the test below, so
    // the second frame cannot add another journal entry.
    int frame = -1;
    hooked->onUpdate = [&](enginetest::Hooked& self) {
        if (frame < 0) {
            frame = runtime.GetClock().GetFrameCount();
            FrameworkUtility::OnEndOfFrame(&self, [&] {
                // The difference in frame numbers is written into the entry, so a callback that
                // slipped to the next frame would read "end of frame 1" and fail the comparison.
                journal.push_back("end of frame " +
                                  std::to_string(runtime.GetClock().GetFrameCount() - frame));
            });
        }
    };
    // The second frame has update and late entries only, which shows that the end-of-frame call
    // does not repeat.
    Step(2);
    EXPECT_THAT(journal, ::testing::ElementsAre("hooked:create", "hooked:enable", "hooked:start",
                                                "hooked:update", "hooked:late", "end of frame 0",
                                                "hooked:update", "hooked:late"));
    engine::Object::DestroyImmediate(hooked->GetGameObject());  // before the journal goes
}

TEST_F(DeferredCallTest, IntervalCallsAfterSecondsPlusIntervalThenEveryInterval) {
    std::vector<double> times;
    // The initial delay and the first interval are waited one after the other: 1.0 + 0.5 gives the
    // first call at 1.5, and each later one comes 0.5 after the last.
    FrameworkUtility::InSecondsInterval(host, 1.0f, 0.5f,
                                        [&] { times.push_back(runtime.GetClock().GetTime()); });
    Run(3.0);
    // An assertion, not an expectation, because the loop below uses the size of times to index the
    // four expected values.
    ASSERT_EQ(times.size(), 4u);
    const double expected[] = {1.5, 2.0, 2.5, 3.0};
    for (std::size_t i = 0; i < times.size(); ++i) {
        // Waits end on a frame boundary, so each call may come slightly late. Two frames of slack
        // cover that and stay far below the 0.5 interval.
        EXPECT_NEAR(times[i], expected[i], 2 * kFrame) << i;
    }
}

TEST_F(DeferredCallTest, IntervalEndsForGoodOnceTheHostsObjectIsInactive) {
    const engine::RoutineHandle handle =
        FrameworkUtility::InSecondsInterval(host, 0.0f, 0.5f, Count());
    // With no initial delay the first call is due at 0.5, so 0.6 seconds hold exactly one.
    Run(0.6);
    EXPECT_EQ(calls, 1);
    Run(0.2);  // part way through the next wait
    host->GetGameObject()->SetActive(false);
    // Deactivating the host ends the routine at once, without waiting for the interval to run out.
    // Activating the object again does not bring it back.
    EXPECT_FALSE(handle.IsRunning());
    host->GetGameObject()->SetActive(true);
    Run(3.0);
    EXPECT_EQ(calls, 1);
}

TEST_F(DeferredCallTest, IntervalBuilderChecksItsOwnComponentNotItsHost) {
    engine::GameObject* watched = engine::GameObject::Create("Watched");
    auto* other = watched->AddComponent<FixedCounter>();
    // The builder only makes the routine and Start picks its host, so the component it watches and
    // the object it runs on can differ. InSecondsInterval is given a single component.
    const engine::RoutineHandle handle = engine::Routines::Start(
        *host, FrameworkUtility::InSecondsIntervalCoroutine(other, 0.0f, 0.5f, Count()));
    // Calls fall at 0.5 and 1.0, and the wait for 1.5 has begun when the watched object is
    // switched off.
    Run(1.1);
    EXPECT_EQ(calls, 2);

    watched->SetActive(false);  // the host stays active
    Run(0.5);
    EXPECT_EQ(calls, 3) << "the wait under way still ends in a call";
    EXPECT_FALSE(handle.IsRunning()) << "the check before the next wait ends it";
    watched->SetActive(true);
    Run(2.0);
    EXPECT_EQ(calls, 3);

    // A component destroyed meanwhile counts as inactive.
    calls = 0;
    // The watched object is active again here, so the first wait begins. It then ends in one call
    // although the component is gone by that time, and the check that follows stops the routine.
    const engine::RoutineHandle second = engine::Routines::Start(
        *host, FrameworkUtility::InSecondsIntervalCoroutine(other, 0.0f, 0.5f, Count()));
    engine::Object::Destroy(watched);
    Run(2.0);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(second.IsRunning());
}

TEST_F(DeferredCallTest, StoppedOrRefusedRoutinesNeverCall) {
    FrameworkUtility::InUpdates(host, 2, {});
    FrameworkUtility::InSeconds(host, 0.1f, nullptr);
    Step(20);  // an empty callback is skipped

    // Two ways of stopping are covered: by the handle of one routine, and then by host for
    // whatever it still runs. Both happen before the 0.1 seconds are up.
    engine::Routines::Stop(FrameworkUtility::InSeconds(host, 0.1f, Count()));
    FrameworkUtility::InSeconds(host, 0.1f, Count());
    engine::Routines::StopAll(*host);
    Run(1.0);
    EXPECT_EQ(calls, 0);

    host->GetGameObject()->SetActive(false);
    // A count of 0 normally calls at once, which makes it the strictest test that an inactive host
    // is refused before any callback runs.
    EXPECT_FALSE(FrameworkUtility::InUpdates(host, 0, Count()).IsRunning());
    EXPECT_EQ(calls, 0) << "an inactive host runs nothing, not even at once";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "inactive"));

    // A null component is reported as a bad argument, while one that has been destroyed is
    // reported below as a missing reference.
    EXPECT_THROW(FrameworkUtility::InUpdates(nullptr, 0, Count()), engine::ArgumentError);
    // The builder checks its component when it is called, before any routine has been started.
    EXPECT_THROW(FrameworkUtility::InSecondsIntervalCoroutine(nullptr, 0, 1, Count()),
                 engine::ArgumentError);
    engine::Object::DestroyImmediate(host);
    EXPECT_THROW(FrameworkUtility::InSeconds(host, 1, Count()), engine::MissingReferenceError);
    EXPECT_EQ(calls, 0);
}

TEST_F(DeferredCallTest, ACallbackMayDeactivateOrDestroyItsOwnHost) {
    // The callback switches off the object whose routine is running it, so the engine must end
    // that routine while it is still executing. One call at 0.25 is all that may come.
    FrameworkUtility::InSecondsInterval(host, 0.0f, 0.25f, [&] {
        ++calls;
        host->GetGameObject()->SetActive(false);
    });
    Run(1.0);
    EXPECT_EQ(calls, 1);

    // Activation must not revive the first interval. If it did, the total at the end would exceed
    // 2.
    host->GetGameObject()->SetActive(true);
    FrameworkUtility::InSecondsInterval(host, 0.0f, 0.25f, [&] {
        ++calls;
        engine::Object::DestroyImmediate(host->GetGameObject());
    });
    // Thirty frames take half a second, but the interval destroys the host after about 15, so this
    // wait is never completed. The final 2 is one call from each interval.
    FrameworkUtility::InUpdates(host, 30, Count());  // its host goes before its frame comes
    Run(1.0);
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace utiltest
