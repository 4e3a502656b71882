// The cycling label: order, wrap-around, scaled time, an extra loop, and a list with no texts.

#include "engine/core/Time.h"
#include "engine/ui/Label.h"
#include "game/environment/TextAnim.h"
#include "tests/engine/core/RuntimeFixture.h"

namespace {

class TextAnimTest : public enginetest::RuntimeTest {
protected:
    // A label with the cycle on it; it starts in the next Step.
    engine::Label* MakeLabel(std::vector<std::string> texts, float interval) {
        engine::GameObject* go = engine::GameObject::Create("Hint");
        label = go->AddComponent<engine::Label>();
        anim = go->AddComponent<TextAnim>();
        anim->_contents = std::move(texts);
        anim->_timeInterval = interval;
        return label;
    }
    // Whole frames adding up to `seconds`.
    void Run(double seconds) { Step(static_cast<int>(std::lround(seconds / kFrame))); }

    engine::Label* label = nullptr;
    TextAnim* anim = nullptr;
};

TEST_F(TextAnimTest, TheTextsShowInOrderAndWrapAround) {
    MakeLabel({"A", "B", "C"}, 2.0f);
    Step();
    // Read between the changes (at 1, 3, 5 and 7 s): the texts change at 0, 2, 4 and 6 s.
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        Run(i == 0 ? 1.0 : 2.0);
        seen.push_back(label->GetText());
    }
    EXPECT_THAT(seen, ::testing::ElementsAre("A", "B", "C", "A"));
}

TEST_F(TextAnimTest, APauseHoldsTheText) {
    MakeLabel({"A", "B"}, 1.0f);
    Step();
    engine::Time::SetTimeScale(0.0f);
    Run(3.0);
    EXPECT_EQ(label->GetText(), "A");
    engine::Time::SetTimeScale(1.0f);
    Run(1.5);
    EXPECT_EQ(label->GetText(), "B");
}

// A second routine shares the index: each one's turn shows the next text.
TEST_F(TextAnimTest, LoopStartsAnotherCycleOnTheSameTexts) {
    MakeLabel({"A", "B", "C"}, 2.0f);
    Step();
    Run(1.0);
    anim->Loop();
    std::vector<std::string> seen{label->GetText()};
    for (int i = 0; i < 3; ++i) {
        Run(1.0);
        seen.push_back(label->GetText());
    }
    EXPECT_THAT(seen, ::testing::ElementsAre("B", "C", "A", "B"));
}

TEST_F(TextAnimTest, NoTextsIsReportedAndLeavesTheLabel) {
    MakeLabel({}, 1.0f);
    label->SetText("authored");
    Step();
    Run(2.0);
    EXPECT_EQ(label->GetText(), "authored");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "has no texts"));
}

}  // namespace
