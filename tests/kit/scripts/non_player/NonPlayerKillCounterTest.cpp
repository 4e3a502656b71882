// The kill objective: its message and target at start, the count shown and the kill event at each
// frame that finds the kit's kill count changed, and the all-killed event once.

#include "kit/scripts/non_player/NonPlayerKillCounter.h"

#include "kit/scripts/ui/GameplayDataManager.h"
#include "kit/scripts/ui/ObjectiveDisplay.h"
#include "tests/engine/core/RuntimeFixture.h"

namespace kittest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Torvane::Scripts::NonPlayer::NonPlayerKillCounter;
using Torvane::Scripts::UI::GameplayDataManager;
using Torvane::Scripts::UI::ObjectiveDisplay;

// Each test writes the kit's kill count directly, runs frames with Step, then reads the journal
// the two listeners filled in firing order.
class NonPlayerKillCounterTest : public enginetest::RuntimeTest {
protected:
    // The kill count is program-wide and outlives a test, so it is cleared on both sides; a
    // leftover count would look like a kill to the next counter.
    NonPlayerKillCounterTest() { GameplayDataManager::KillCount = 0; }
    ~NonPlayerKillCounterTest() override { GameplayDataManager::KillCount = 0; }

    NonPlayerKillCounter* MakeCounter(std::int16_t required) {
        auto* counter =
            engine::GameObject::Create("Objective")->AddComponent<NonPlayerKillCounter>();
        counter->_RequiredKillCount = required;
        // The listener reads the displayed count while the event fires, so an entry "kill 1" also
        // proves that the display was updated before the event.
        counter->_OnNonPlayerKill.AddListener([this] {
            journal.push_back("kill " + std::to_string(ObjectiveDisplay::CurrentCompletionCount));
        });
        counter->_OnAllNonPlayersKilled.AddListener([this] { journal.push_back("all"); });
        return counter;
    }
};

TEST_F(NonPlayerKillCounterTest, TheSecondOfTwoKillsReportsTheKillThenAllKilledInOneFrame) {
    NonPlayerKillCounter* counter = MakeCounter(2);
    Step();
    EXPECT_EQ(ObjectiveDisplay::MessageText, "Zombies Killed");
    EXPECT_EQ(ObjectiveDisplay::TargetCompletionCount, 2);
    EXPECT_THAT(journal, IsEmpty());
    GameplayDataManager::KillCount = 1;
    Step();
    GameplayDataManager::KillCount = 2;
    Step();
    EXPECT_THAT(journal, ElementsAre("kill 1", "kill 2", "all"));
    // A kill beyond the requirement is still reported, but "all" is not repeated. The second frame
    // finds the count unchanged and adds nothing.
    GameplayDataManager::KillCount = 3;
    Step(2);
    EXPECT_THAT(journal, ElementsAre("kill 1", "kill 2", "all", "kill 3"));
    EXPECT_EQ(counter->LastKillCount(), 3);
    EXPECT_TRUE(counter->HasReportedRequiredKillCountMet());
}

TEST_F(NonPlayerKillCounterTest, TwoKillsBetweenFramesAreOneReport) {
    // A requirement of 50 is out of reach here, which keeps "all" out of the journal.
    MakeCounter(50);
    Step();
    GameplayDataManager::KillCount = 2;
    Step();
    EXPECT_THAT(journal, ElementsAre("kill 2"));
}

TEST_F(NonPlayerKillCounterTest, ARequirementOfZeroIsMetAtOnce) {
    // Zero kills already meet a requirement of zero. The count never changed, so no kill entry
    // comes first.
    MakeCounter(0);
    Step();
    EXPECT_THAT(journal, ElementsAre("all"));
}

}  // namespace
}  // namespace kittest
