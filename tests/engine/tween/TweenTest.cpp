// The rules every tween follows: what happens inside the creating call, timing in both time bases,
// loops and speed-based durations, killing, destroyed targets, write order and guarded callbacks.

#include <cmath>

#include "engine/core/Time.h"

#include "TweenFixture.h"

namespace tweentest {
namespace {

using engine::Ease;
using engine::Tween;
using engine::Tweens;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// --- Inside the creating call
// ---------------------------------------------------------------------

TEST_F(TweenTest, ZeroDurationWritesTheEndAndCompletesBeforeTheStatementEnds) {
    Gauge* gauge = MakeGauge();
    // The callbacks are attached after ValueTo has returned the builder, yet both have run by the
    // next line. The tween is therefore started when the whole chain is finished, not by the call
    // that creates the builder.
    ValueTo(gauge, 5.0f, 0.0f).OnStart(Note("start")).OnComplete(Note("complete"));
    EXPECT_EQ(gauge->value, 5.0f);
    EXPECT_THAT(journal, ElementsAre("start", "complete"));

    Tweens::DelayedCall(0.0f, Note("called"));
    EXPECT_THAT(journal, ElementsAre("start", "complete", "called"));
    // Neither the tween nor the call stays registered, although no frame has been stepped.
    EXPECT_EQ(Tweens::Get().GetActiveCount(), 0);
}

TEST_F(TweenTest, StartCallbackRunsInsideTheCreatingCallWhenThereIsNoDelay) {
    Gauge* gauge = MakeGauge();
    Tween handle =
        ValueTo(gauge, 1.0f, 0.2f).SetRealTime().OnStart(Note("show")).OnComplete(Note("shown"));
    // No step has run yet, so "show" can only come from the creating statement. Completion then
    // needs the full 0.2 s, which is 12 frames.
    EXPECT_THAT(journal, ElementsAre("show"));
    EXPECT_TRUE(handle.IsActive());
    Step(Frames(0.2));
    EXPECT_THAT(journal, ElementsAre("show", "shown"));
    EXPECT_FALSE(handle.IsActive());
}

TEST_F(TweenTest, DelayedTweenStartsLaterAndReadsItsStartValueThen) {
    Gauge* gauge = MakeGauge();
    ValueTo(gauge, 10.0f, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear).OnStart(Note("start"));
    EXPECT_THAT(journal, IsEmpty());
    gauge->value = 4.0f;  // changed during the delay: the tween must start from here
    // The delay of 0.5 s is 30 frames. After 29 nothing may have happened, and the single step
    // below is the one that starts the tween.
    Step(Frames(0.5) - 1);
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_EQ(gauge->writes, 0) << "nothing is written while the delay runs";
    Step();
    EXPECT_THAT(journal, ElementsAre("start"));
    Step(Frames(0.5));
    // Halfway from the changed start: 4 + (10 - 4) * 0.5 = 7. A start value read at creation would
    // give 5.
    EXPECT_NEAR(gauge->value, 7.0f, 1e-4f);
}

TEST_F(TweenTest, DefaultsAreOutQuadInScaledTime) {
    Gauge* gauge = MakeGauge();
    ValueTo(gauge, 1.0f, 1.0f);
    Step(Frames(0.5));
    // OutQuad gives 1 - (1 - 0.5)^2 = 0.75, so neither a linear default nor another duration would
    // pass.
    EXPECT_NEAR(gauge->value, 0.75f, 1e-4f) << "OutQuad at half time";
    engine::Time::SetTimeScale(0.0f);
    Step(10);
    EXPECT_NEAR(gauge->value, 0.75f, 1e-4f) << "scaled time stands still at time scale 0";
}

TEST_F(TweenTest, BadArgumentsRaiseArgumentErrorAndCommitNothing) {
    Gauge* gauge = MakeGauge();
    engine::Transform* t = MakeTransform();
    bool completed = false;
    auto done = [&] { completed = true; };
    // In most of these cases the done callback is attached before the faulty setting. Many use a
    // duration of 0, with which a tween that was started despite the error would complete on the
    // spot and set the flag, so a late rejection cannot go unnoticed. In the zero speed case the 0
    // is a valid duration and becomes an error only when it is read as a speed.
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"negative duration", [&] { ValueTo(gauge, 1, -1).OnComplete(done); }},
        {"NaN duration", [&] { ValueTo(gauge, 1, std::nanf("")).OnComplete(done); }},
        {"negative delay", [&] { ValueTo(gauge, 1, 0).OnComplete(done).SetDelay(-0.1f); }},
        {"zero loops", [&] { ValueTo(gauge, 1, 0).OnComplete(done).SetLoops(0); }},
        {"loops below -1", [&] { ValueTo(gauge, 1, 0).OnComplete(done).SetLoops(-2); }},
        {"zero speed", [&] { ValueTo(gauge, 1, 0).OnComplete(done).SetSpeedBased(); }},
        {"speed-based punch",
         [&] {
             // A punch comes back to where it began, so there is no distance to divide by a speed;
             // a delayed call has none either.
             Tweens::PunchScale(t, {1, 1, 1}, 1, 1, 1).OnComplete(done).SetSpeedBased();
         }},
        {"speed-based delayed call", [&] { Tweens::DelayedCall(1, done).SetSpeedBased(); }},
        {"null target", [&] { Tweens::Custom(nullptr, 0, [](float) {}).OnComplete(done); }},
        {"null transform", [&] { Tweens::Move(nullptr, {}, 0).OnComplete(done); }},
        {"missing setter",
         [&] {
             Tweens::To(
                 gauge, [] { return 0.0f; }, nullptr, 1.0f, 0);
         }},
        {"empty delayed call", [&] { Tweens::DelayedCall(0, nullptr); }},
        {"negative vibrato",
         [&] {
             Tweens::PunchScale(t, {1, 1, 1}, 0, -1, 1);
         }},
        {"elasticity above 1",
         [&] {
             Tweens::PunchScale(t, {1, 1, 1}, 0, 1, 1.5f);
         }},
        {"no jumps", [&] { Tweens::Jump(t, {}, 1, 0, 0); }},
    };
    for (const auto& [name, make] : cases) {
        // Building the tween inside the closure puts the whole chain, including the end of its
        // statement, within the reach of EXPECT_THROW.
        EXPECT_THROW(make(), engine::ArgumentError) << name;
    }
    EXPECT_FALSE(completed);
    EXPECT_EQ(gauge->writes, 0);
    EXPECT_EQ(Tweens::Get().GetActiveCount(), 0);

    engine::Object::DestroyImmediate(gauge);
    EXPECT_THROW(ValueTo(gauge, 1, 1), engine::MissingReferenceError);
}

// --- Timing
// ---------------------------------------------------------------------------------------

TEST_F(TweenTest, CompletesOnTheFrameItsDurationIsReached) {
    Gauge* gauge = MakeGauge();
    int completions = 0;
    ValueTo(gauge, 2.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    // 59 of 60 frames leave the value short of the end; the next one must both write the end value
    // and run the completion.
    Step(Frames(1.0) - 1);
    EXPECT_EQ(completions, 0);
    EXPECT_LT(gauge->value, 2.0f);
    Step();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(gauge->value, 2.0f);
    // The count is taken after the completing frame, so the ten further steps would expose a tween
    // that keeps writing its end value.
    const int writes = gauge->writes;
    Step(10);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(gauge->writes, writes) << "a finished tween writes nothing more";
}

TEST_F(TweenTest, EndsExactlyOnAnEndValueTheDifferenceFormRoundsOff) {
    // 1 + (0.1 - 1) * 1 is not 0.1 in floats; the last write must still be the end value itself.
    Gauge* gauge = MakeGauge();
    gauge->value = 1.0f;
    ValueTo(gauge, 0.1f, 0.5f).SetEase(Ease::Linear);
    Step(Frames(0.5));
    EXPECT_EQ(gauge->value, 0.1f);

    gauge->value = 1.0f;
    // Five seconds long and never stepped, this tween can reach its end only through the kill.
    Tween slow = ValueTo(gauge, 0.1f, 5.0f);
    slow.Kill(true);
    EXPECT_EQ(gauge->value, 0.1f) << "a completing kill lands on the end value too";
}

TEST_F(TweenTest, RealTimeTweenRunsAtTimeScaleZeroAndScaledOneWaits) {
    Gauge* real = MakeGauge("real");
    Gauge* scaled = MakeGauge("scaled");
    ValueTo(real, 1.0f, 0.5f).SetRealTime().OnComplete(Note("real done"));
    ValueTo(scaled, 1.0f, 0.5f).OnComplete(Note("scaled done"));
    engine::Time::SetTimeScale(0.0f);
    // At time scale 0 these 30 frames still add 0.5 s of real time, which completes one tween and
    // leaves the other at its start.
    Step(Frames(0.5));
    EXPECT_EQ(real->value, 1.0f);
    EXPECT_EQ(scaled->value, 0.0f);
    EXPECT_THAT(journal, ElementsAre("real done"));
    engine::Time::SetTimeScale(2.0f);
    // 15 frames last 0.25 s, which at time scale 2 are the full 0.5 s the scaled tween still has
    // to run.
    Step(Frames(0.25));
    EXPECT_THAT(journal, ElementsAre("real done", "scaled done"));
}

TEST_F(TweenTest, LoopsRestartFromTheStartValueAndCompleteOnceAfterTheLast) {
    Gauge* gauge = MakeGauge();
    int completions = 0;
    // Three runs of 0.5 s make 90 frames, covered below by steps of 15, 30, 44 and 1. After 45
    // frames the second run is half done, so the value is 0.5 again.
    ValueTo(gauge, 1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(3).OnComplete([&] { ++completions; });
    Step(Frames(0.25));
    EXPECT_NEAR(gauge->value, 0.5f, 1e-4f);
    Step(Frames(0.5));
    EXPECT_NEAR(gauge->value, 0.5f, 1e-4f) << "the second run starts again from 0";
    Step(Frames(0.75) - 1);
    EXPECT_EQ(completions, 0);
    Step();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(gauge->value, 1.0f);

    Gauge* endless = MakeGauge("endless");
    Tween spin =
        ValueTo(endless, 1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(-1).OnComplete(Note("never"));
    // 10.25 s are twenty full loops and half of another, so the value is 0.5. The tolerance is
    // wider than above because many more frame times have been added up.
    Step(Frames(10.25));
    EXPECT_TRUE(spin.IsActive());
    EXPECT_NEAR(endless->value, 0.5f, 1e-3f);
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(TweenTest, SpeedBasedDurationIsDistanceOverSpeedFromWhereTheTweenStarts) {
    engine::Transform* duck = MakeTransform("duck");
    duck->SetPosition({3, 8, 1});
    int landed = 0;
    // With SetSpeedBased the last argument, 12, is read as units per second instead of as a
    // duration.
    Tweens::MoveAxis(duck, Tweens::Axis::Y, -4.0f, 12.0f)
        .SetSpeedBased()
        .SetEase(Ease::InSine)
        .SetDelay(0.5f)
        .OnComplete([&] { ++landed; });
    Step(Frames(0.5) - 1);
    duck->SetPosition({3, 20, 1});  // 24 units above the end when it starts: 2 s at 12 per second
    // The first of these 120 frames ends the delay and the other 119 belong to the move, one short
    // of its 2 s. A duration fixed at creation from y = 8 would be 12 / 12 = 1 s and land a whole
    // second too early.
    Step(1 + Frames(2.0) - 1);
    EXPECT_EQ(landed, 0);
    Step();
    EXPECT_EQ(landed, 1);
    // The x and z values must come through untouched, and y must be the end value itself, not one
    // close to it.
    EXPECT_EQ(duck->GetPosition(), glm::vec3(3, -4, 1));
}

// --- Killing
// --------------------------------------------------------------------------------------

TEST_F(TweenTest, KillingNeverCompletesUnlessAskedTo) {
    Gauge* gauge = MakeGauge();
    Tween plain = ValueTo(gauge, 1.0f, 1.0f).OnComplete(Note("plain"));
    Step(Frames(0.5));
    const float reached = gauge->value;
    // A plain kill leaves the value where the last frame put it and does not run the completion,
    // so "plain" is absent from the journal below.
    plain.Kill();
    Step(Frames(1.0));
    EXPECT_EQ(gauge->value, reached);
    EXPECT_FALSE(plain.IsActive());

    // Completing a tween that still waits for its delay starts it first.
    Tween completed =
        ValueTo(gauge, 9.0f, 1.0f).SetDelay(5).OnStart(Note("start")).OnComplete(Note("end"));
    completed.Kill(true);
    EXPECT_EQ(gauge->value, 9.0f);
    // The handle is already finished here, so the second completing kill must change nothing: the
    // journal holds "start" and "end" once each.
    completed.Kill(true);
    EXPECT_THAT(journal, ElementsAre("start", "end"));
}

TEST_F(TweenTest, KillByTargetStopsOnlyThatTargetsTweensAndCalls) {
    Gauge* a = MakeGauge("a");
    Gauge* b = MakeGauge("b");
    ValueTo(a, 1.0f, 1.0f).OnComplete(Note("a tween"));
    Tweens::DelayedCall(0.5f, Note("a call"), a);
    ValueTo(b, 1.0f, 1.0f).OnComplete(Note("b tween"));
    // Targets are compared by the object that was passed in. The transform belongs to the same
    // game object as the gauge, but nothing was created with it as target.
    EXPECT_EQ(Tweens::Kill(a->GetTransform()), 0) << "a's transform is not a's target";
    // The count covers the value tween and the delayed call that was given a as its target. No
    // frame has been stepped yet, so a's value is still 0 at the end.
    EXPECT_EQ(Tweens::Kill(a), 2);
    EXPECT_EQ(Tweens::Kill(nullptr), 0);
    Step(Frames(1.0));
    EXPECT_THAT(journal, ElementsAre("b tween"));
    EXPECT_EQ(a->value, 0.0f);

    ValueTo(a, 2.0f, 1.0f).OnComplete(Note("again"));
    Tweens::DelayedCall(0.1f, Note("call"));
    // The delayed call above was made without a target; KillAll ends it together with the tween.
    Tweens::KillAll();
    Step(Frames(1.0));
    EXPECT_THAT(journal, ElementsAre("b tween"));
    EXPECT_EQ(Tweens::Get().GetActiveCount(), 0);
}

TEST_F(TweenTest, TweenKilledByAnEarlierCallbackOfTheSameFrameDoesNotComplete) {
    Gauge* gauge = MakeGauge();
    Tween second;
    // The lambda captures the handle by reference because the second tween does not exist yet. The
    // handle is filled in below, before the step in which this completion runs.
    ValueTo(gauge, 1.0f, 0.5f).OnComplete([&] {
        journal.push_back("first");
        second.Kill();
    });
    second = ValueTo(gauge, 2.0f, 0.5f).OnComplete(Note("second"));
    // Both tweens are due on this 30th frame. The one created first is handled first, so its
    // completion can still stop the second before that one writes 2.
    Step(Frames(0.5));
    EXPECT_THAT(journal, ElementsAre("first"));
    EXPECT_EQ(gauge->value, 1.0f) << "the killed tween wrote nothing on its last frame";
}

// --- Destroyed targets
// ----------------------------------------------------------------------------

TEST_F(TweenTest, TweenOfADestroyedTargetIsDroppedWithoutTouchingIt) {
    Gauge* gauge = MakeGauge();
    int applies = 0;
    Tween handle =
        Tweens::Custom(gauge, 1.0f, [&](float) { ++applies; }).OnComplete(Note("complete"));
    Tweens::DelayedCall(0.5f, Note("call"), gauge);
    Step(Frames(0.25));
    // Destroy takes effect at the end of the next frame. The tween is therefore stepped once more
    // during that frame, which is the one extra apply expected below.
    engine::Object::Destroy(gauge->GetGameObject());
    const int before = applies;
    Step(Frames(1.0));
    EXPECT_EQ(applies, before + 1) << "the frame of the destroy still steps; none after it";
    EXPECT_FALSE(handle.IsActive());
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_EQ(Tweens::Get().GetActiveCount(), 0);
}

TEST_F(TweenTest, CompletingKillOfADestroyedTargetsTweenWritesNothingAndRunsNoCompletion) {
    Gauge* gauge = MakeGauge();
    Tween handle = ValueTo(gauge, 1.0f, 1.0f).OnComplete(Note("complete"));
    Step(Frames(0.25));
    // The value and the write count are both kept: a write that happened to repeat the same value
    // would show only in the count.
    const float reached = gauge->value;
    const int writes = gauge->writes;
    // The tween's hold on its target keeps the gauge's memory readable after the destruction.
    engine::Object::DestroyImmediate(gauge->GetGameObject());
    // With its target destroyed, a completing kill just ends the tween. Writing the end value or
    // running the completion would act on an object that no longer counts as alive.
    handle.Kill(true);
    EXPECT_EQ(gauge->value, reached);
    EXPECT_EQ(gauge->writes, writes);
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_FALSE(handle.IsActive());
}

TEST_F(TweenTest, TargetDestroyedMidFrameByAnotherTweenIsNotWrittenAgain) {
    // The first tween's completion frees the object at once; the transform tweens after it in the
    // same pass must see the destroyed flag, and the memory must still be there to see it.
    engine::Transform* t = MakeTransform();
    engine::GameObject* go = t->GetGameObject();
    // The call is created first, so it runs first in the pass of frame 30. In that same pass the
    // move would reach its end and the punch its middle, which covers a tween about to complete
    // and one still under way.
    Tweens::DelayedCall(0.5f, [go] { engine::Object::DestroyImmediate(go); });
    Tween move = Tweens::Move(t, {10, 0, 0}, 0.5f).OnComplete(Note("move"));
    Tween punch = Tweens::PunchScale(t, {1, 1, 1}, 1.0f, 2, 1).OnComplete(Note("punch"));
    Step(Frames(0.5));
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(punch.IsActive());
    Step(Frames(1.0));
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(TweenTest, StartCallbackThatDestroysTheTargetEndsTheTween) {
    engine::Transform* t = MakeTransform();
    // With no delay and no duration, the start callback, the end write and the completion would
    // all happen in this statement. The target must be checked again after the start callback,
    // since that callback may have destroyed it.
    Tween handle = Tweens::Scale(t, {2, 2, 2}, 0.0f)
                       .OnStart([t] { engine::Object::DestroyImmediate(t->GetGameObject()); })
                       .OnComplete(Note("complete"));
    EXPECT_FALSE(handle.IsActive());
    EXPECT_THAT(journal, IsEmpty());
}

// --- Order and errors
// -----------------------------------------------------------------------------

TEST_F(TweenTest, TwoTweensOnOnePropertyBothStepInCreationOrderAndTheLastWins) {
    Gauge* gauge = MakeGauge();
    std::vector<std::string> writers;
    // Makes a setter that records its name before it writes, so the list shows the order of the
    // writes while the gauge shows which one came last.
    auto writer = [&](const char* name) {
        return [&writers, gauge, name](float v) {
            writers.push_back(name);
            gauge->value = v;
        };
    };
    auto read = [gauge] { return gauge->value; };
    Tweens::To(gauge, read, writer("first"), 10.0f, 1.0f).SetEase(Ease::Linear);
    Step(Frames(0.5));
    Tweens::To(gauge, read, writer("second"), -10.0f, 1.0f).SetEase(Ease::Linear);
    EXPECT_NEAR(gauge->value, 5.0f, 1e-4f) << "the second starts where the first had got to";
    // Drops the entries from the first half second, so that the list below holds one frame's
    // writes.
    writers.clear();
    Step();
    EXPECT_THAT(writers, ElementsAre("first", "second"));
    Step(Frames(0.5));  // the first completes here; the second still writes after it
    // The second tween has run 1 + 30 frames by now, a progress of 31/60, on its way of -15 from 5
    // to -10. That gives 5 - 7.75 = -2.75, with no trace of the 10 on which the first one ended.
    EXPECT_NEAR(gauge->value, 5.0f - 15.0f * (0.5f + 1.0f / 60.0f), 1e-3f);
    Step(Frames(0.5));
    EXPECT_EQ(gauge->value, -10.0f);
}

TEST_F(TweenTest, ExceptionsFromCallbacksAreLoggedAndEndOnlyThatCallback) {
    Gauge* gauge = MakeGauge();
    Gauge* other = MakeGauge("other");
    // The start callback throws inside this very statement. Reaching the next line at all shows
    // that the exception does not get out to the code creating the tween.
    ValueTo(gauge, 1.0f, 0.1f)
        .OnStart([] { throw std::runtime_error("start broke"); })
        .OnComplete([] { throw std::runtime_error("completion broke"); });
    ValueTo(other, 1.0f, 0.1f).OnComplete(Note("other"));
    // Both tweens end in this pass, the throwing one first, so "other" in the journal shows that
    // the pass carries on after a failed completion.
    Step(Frames(0.1));
    EXPECT_EQ(gauge->value, 1.0f) << "the tween ran on after its start callback threw";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "start broke"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "completion broke"));
    EXPECT_THAT(journal, ElementsAre("other"));
}

TEST_F(TweenTest, ThrowingSetterIsReportedOnceAndDropsItsTween) {
    Gauge* gauge = MakeGauge();
    int calls = 0;
    Tween broken = Tweens::To(
        gauge, [] { return 0.0f; },
        [&](float v) {
            // The third write is the first to throw. The counter goes up before the throw, so it
            // would reach 4 if the tween were stepped again.
            if (++calls > 2) {
                throw std::runtime_error("setter broke at " + std::to_string(v));
            }
        },
        1.0f, 1.0f);
    Step(Frames(1.0));
    EXPECT_EQ(calls, 3);
    // The message ends with the written value, so the count goes by its fixed beginning.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "setter broke"), 1);
    EXPECT_FALSE(broken.IsActive());
}

// --- Delayed calls
// --------------------------------------------------------------------------------

TEST_F(TweenTest, DelayedCallFiresOnceAtItsTimeAndAKilledOneNever) {
    int fired = 0;
    Tweens::DelayedCall(1.0f, [&] { ++fired; });
    Tween killed = Tweens::DelayedCall(0.5f, Note("killed"));
    Step(Frames(0.25));
    killed.Kill();
    // 15 frames have passed and these 44 bring the total to 59, one short of the second the first
    // call waits for. The killed call was due at frame 30 and is well past its time by then.
    Step(Frames(1.0) - Frames(0.25) - 1);
    EXPECT_EQ(fired, 0);
    Step();
    EXPECT_EQ(fired, 1);
    // Two more seconds would be enough for a repeating call to fire again.
    Step(Frames(2.0));
    EXPECT_EQ(fired, 1);
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(TweenTest, DelayedCallsFollowTheirTimeBase) {
    Tweens::DelayedCall(1.0f, Note("real")).SetRealTime();
    Tweens::DelayedCall(1.0f, Note("scaled"));
    engine::Time::SetTimeScale(0.0f);
    Step(Frames(1.0));
    EXPECT_THAT(journal, ElementsAre("real"));
    engine::Time::SetTimeScale(1.0f);
    // The scaled call used up none of its second while time stood still, so it needs the full 60
    // frames now.
    Step(Frames(1.0));
    EXPECT_THAT(journal, ElementsAre("real", "scaled"));
}

TEST_F(TweenTest, CallbackMadeInsideACallbackCountsFromItsOwnCreation) {
    // A follow-up made by a completion (the pop-up's way down) waits its full delay.
    Gauge* gauge = MakeGauge();
    ValueTo(gauge, 1.0f, 0.5f).OnComplete([&] {
        journal.push_back("up");
        // This tween is created in the middle of the pass over the running tweens, on frame 30.
        // Its delay of 30 frames must start from there, so "down" is due on frame 60.
        ValueTo(gauge, 0.0f, 0.5f).SetDelay(0.5f).OnStart(Note("down"));
    });
    Step(Frames(0.5));
    EXPECT_THAT(journal, ElementsAre("up"));
    // If the creating frame also counted towards the delay, "down" would already appear after
    // these 29 frames.
    Step(Frames(0.5) - 1);
    EXPECT_THAT(journal, ElementsAre("up"));
    Step();
    EXPECT_THAT(journal, ElementsAre("up", "down"));
}

}  // namespace
}  // namespace tweentest
