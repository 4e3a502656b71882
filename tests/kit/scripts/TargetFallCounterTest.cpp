// The knock-down targets: the tilt that counts as a fall, one event per fall and one all-fallen
// report, the count (and the objective line) lagging one frame behind the falls, and a target that
// stands up again staying fallen.

#include "kit/scripts/TargetFallCounter.h"

#include <string>

#include "engine/core/Transform.h"
#include "kit/scripts/ui/ObjectiveDisplay.h"
#include "tests/engine/core/RuntimeFixture.h"

namespace kittest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Torvane::Scripts::TargetFallCounter;
using Torvane::Scripts::UI::ObjectiveDisplay;

class TargetFallCounterTest : public enginetest::RuntimeTest {
protected:
    // A counter over `count` upright targets named T0, T1, ...
    TargetFallCounter* MakeCounter(int count) {
        engine::GameObject* go = engine::GameObject::Create("Range");
        go->SetActive(false);
        auto* counter = go->AddComponent<TargetFallCounter>();
        for (int i = 0; i < count; ++i) {
            targets.push_back(engine::GameObject::Create("T" + std::to_string(i)));
            counter->_Targets.emplace_back(targets.back());
        }
        counter->_OnTargetFall.AddListener([this] { journal.push_back("fall"); });
        counter->_OnAllTargetsFallen.AddListener([this] { journal.push_back("all"); });
        go->SetActive(true);
        return counter;
    }
    // Tilts a target about world x by that many degrees.
    void Tilt(int index, float degrees) {
        targets[static_cast<std::size_t>(index)]->GetTransform()->SetEulerAngles(
            {degrees, 0.0f, 0.0f});
    }

    std::vector<engine::GameObject*> targets;
};

TEST_F(TargetFallCounterTest, ATiltOf20DegreesIsNoFallAndOneOf30Is) {
    TargetFallCounter* counter = MakeCounter(2);
    Tilt(0, 20.0f);
    Tilt(1, 30.0f);
    Step();
    EXPECT_THAT(journal, ElementsAre("fall"));
    EXPECT_THAT(counter->HasTargetFallenArray(), ElementsAre(false, true));
}

TEST_F(TargetFallCounterTest, EachFallIsRaisedOnceAndTheLastOneReportsAllFallenOnce) {
    TargetFallCounter* counter = MakeCounter(3);
    Step();
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_EQ(ObjectiveDisplay::MessageText, "Targets Down");
    EXPECT_EQ(ObjectiveDisplay::TargetCompletionCount, 3);
    Tilt(2, 90.0f);
    Step();
    EXPECT_EQ(counter->NumberOfFallenTargets(), 0) << "counted before this frame's falls";
    EXPECT_EQ(ObjectiveDisplay::CurrentCompletionCount, 0);
    Step();
    EXPECT_EQ(counter->NumberOfFallenTargets(), 1);
    EXPECT_EQ(ObjectiveDisplay::CurrentCompletionCount, 1);
    Tilt(0, -60.0f);
    Tilt(1, 180.0f);
    Step();
    EXPECT_THAT(journal, ElementsAre("fall", "fall", "fall", "all"));
    EXPECT_TRUE(counter->HasReportedAllFallen());
    Tilt(1, 0.0f);
    Step(3);
    EXPECT_THAT(journal, ElementsAre("fall", "fall", "fall", "all"));
    EXPECT_EQ(counter->NumberOfFallenTargets(), 3) << "a target never stands up again";
}

TEST_F(TargetFallCounterTest, NoTargetsReportAllFallenInTheFirstFrame) {
    MakeCounter(0);
    Step();
    EXPECT_THAT(journal, ElementsAre("all"));
    Step();
    EXPECT_THAT(journal, ElementsAre("all"));
}

TEST_F(TargetFallCounterTest, AMissingTargetNeverFalls) {
    TargetFallCounter* counter = MakeCounter(2);
    engine::Object::DestroyImmediate(targets[0]);
    Tilt(1, 90.0f);
    Step(2);
    EXPECT_THAT(journal, ElementsAre("fall"));
    EXPECT_FALSE(counter->HasReportedAllFallen());
}

}  // namespace
}  // namespace kittest
