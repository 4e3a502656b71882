// The scene-event counter: increments raise OnIncrement at once, thresholds fire at the next frame
// in list order, several in one frame, and each only once.

#include "kit/scripts/Counter.h"

#include <string>

#include "tests/engine/core/RuntimeFixture.h"

namespace kittest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Torvane::Scripts::Counter;
using Torvane::Scripts::Threshold;

// Records increments and fired thresholds as lines in one journal, so a single comparison checks
// what fired, how often and in which order. An increment writes its line during the call, while a
// threshold's line appears only after a Step, so the place of Step between the calls is part of
// what is tested.
class ThresholdCounterTest : public enginetest::RuntimeTest {
protected:
    // A counter with thresholds at `counts`, each writing "threshold <count>" into the journal.
    Counter* MakeCounter(std::initializer_list<int> counts) {
        auto* counter = engine::GameObject::Create("Counter")->AddComponent<Counter>();
        for (int count : counts) {
            // The reference is used only within this pass; adding the next threshold could move
            // the elements.
            Threshold& threshold = counter->Thresholds.emplace_back();
            threshold.Count = count;
            threshold.OnThreshold.AddListener(
                [this, count] { journal.push_back("threshold " + std::to_string(count)); });
        }
        // The count is read when the event is raised, so the line also shows that the count has
        // changed before its listeners run.
        counter->OnIncrement.AddListener([this, counter] {
            journal.push_back("increment to " + std::to_string(counter->CurrentCount()));
        });
        return counter;
    }
};

TEST_F(ThresholdCounterTest, OneIncrementPastTwoThresholdsFiresBothInTheNextFrameInListOrder) {
    Counter* counter = MakeCounter({3, 5});
    Step();
    counter->IncrementCount(5);
    EXPECT_THAT(journal, ElementsAre("increment to 5")) << "thresholds wait for the frame";
    Step();
    EXPECT_THAT(journal, ElementsAre("increment to 5", "threshold 3", "threshold 5"));
    EXPECT_TRUE(counter->Thresholds[0].HasBeenExecuted);
    EXPECT_TRUE(counter->Thresholds[1].HasBeenExecuted);
}

TEST_F(ThresholdCounterTest, EachThresholdFiresOnceAsTheCountClimbsOneByOne) {
    // Listed with the higher count first: 2 must not hold back 0, which a new counter meets in its
    // first frame.
    Counter* counter = MakeCounter({2, 0});
    Step();
    EXPECT_THAT(journal, ElementsAre("threshold 0")) << "a count of 0 is reached at once";
    journal.clear();
    for (int i = 0; i < 4; ++i) {
        counter->IncrementCount();
        Step();
    }
    EXPECT_THAT(journal, ElementsAre("increment to 1", "increment to 2", "threshold 2",
                                     "increment to 3", "increment to 4"));
}

TEST_F(ThresholdCounterTest, AThresholdFiredStaysFiredWhenTheCountFallsAndRisesAgain) {
    Counter* counter = MakeCounter({2});
    counter->IncrementCount(2);
    Step();
    counter->IncrementCount(-5);
    Step();
    counter->IncrementCount(10);
    Step();
    // The count goes 2, -3, 7 and so passes 2 a second time, without a second "threshold 2" in the
    // journal.
    EXPECT_EQ(counter->CurrentCount(), 7);
    EXPECT_THAT(journal,
                ElementsAre("increment to 2", "threshold 2", "increment to -3", "increment to 7"));
}

TEST_F(ThresholdCounterTest, AListenerThatIncrementsFromItsThresholdCannotFireItTwice) {
    Counter* counter = MakeCounter({1, 2});
    // Added after the journal's listener, so "threshold 1" is written before the increment it
    // causes. Threshold 2 comes later in the list and is reached in the same frame, which is why
    // one Step is enough.
    counter->Thresholds[0].OnThreshold.AddListener([counter] { counter->IncrementCount(); });
    counter->IncrementCount();
    Step();
    EXPECT_THAT(journal,
                ElementsAre("increment to 1", "threshold 1", "increment to 2", "threshold 2"));
}

TEST_F(ThresholdCounterTest, TheCountSaturatesInsteadOfWrapping) {
    Counter* counter = MakeCounter({});
    // The largest 32-bit int; one more has no valid value, so the count must stay where it is.
    counter->IncrementCount(2147483647);
    counter->IncrementCount(1);
    EXPECT_EQ(counter->CurrentCount(), 2147483647);
}

TEST_F(ThresholdCounterTest, NoThresholdFiresBeforeItsCountIsReached) {
    MakeCounter({1});
    Step(3);
    EXPECT_THAT(journal, IsEmpty());
}

}  // namespace
}  // namespace kittest
