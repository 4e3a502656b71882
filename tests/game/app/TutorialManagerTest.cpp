// The tutorial countdown beyond its first-run path (which the start-up tests follow): stopping it,
// and the time bases of its waits and fades.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Canvas.h"
#include "framework/data/DataManager.h"
#include "framework/ui/UIManager.h"
#include "game/app/TutorialManager.h"
#include "tests/game/app/AppFixture.h"

namespace {

using gametest::AppTest;

// Follows a tutorial countdown from outside, through the overlay's alpha, the label's text and the
// fade and label events on the trace bus. A started tutorial waits for the menus, then for a
// second, fades the overlay in and counts down on the label. The tests stop it in each of these
// stages, or with nothing started, and then run on long enough for a surviving countdown to betray
// itself. The last one freezes the game clock to tell which waits follow it.
class TutorialManagerTest : public AppTest {
protected:
    TutorialManagerTest() {
        auto* systems = engine::GameObject::Create("Systems");
        systems->AddComponent<DataManager>();
        tutorial = systems->AddComponent<TutorialManager>();
        auto* overlay = engine::GameObject::Create("Overlay");
        overlay->AddComponent<engine::Canvas>();
        group = overlay->AddComponent<engine::CanvasGroup>();
        group->SetAlpha(0.0f);
        group->blocksRaycasts = false;
        auto* countDown = engine::GameObject::Create("CountDown");
        countDown->GetTransform()->SetParent(overlay->GetTransform(), false);
        label = countDown->AddComponent<engine::Label>();
        // The tests read "10" as a label the countdown has not touched, since the first count it
        // writes is "9".
        label->SetText("10");
        tutorial->imgTut = group;
        tutorial->tmpCountDown = label;
        menus = engine::GameObject::Create("Menus")->AddComponent<UIManager>();
    }

    // Starts the tutorial with the menus already initialised.
    void StartReady() {
        menus->isInitiated = true;
        engine::StartTask(tutorial->StartTutorial(), tutorial);
    }
    void RunUntilCount(const std::string& text) {
        // The limit is 1200 frames, or 20 seconds, so a countdown that never gets there fails the
        // assertion below instead of looping forever.
        for (int i = 0; i < 60 * 20 && label->GetText() != text; ++i) {
            Step();
        }
        ASSERT_EQ(label->GetText(), text);
    }
    // Covers just the labels set since `heard` was last cleared, oldest first.
    std::vector<std::string> Counts() const {
        std::vector<std::string> texts;
        for (const auto& a : Heard("label_set")) {
            texts.push_back(a.fields["text"]);
        }
        return texts;
    }

    TutorialManager* tutorial = nullptr;
    engine::CanvasGroup* group = nullptr;
    engine::Label* label = nullptr;
    UIManager* menus = nullptr;
};

TEST_F(TutorialManagerTest, StopDuringTheCountdownFadesOutAndKeepsTheLastCount) {
    StartReady();
    RunUntilCount("7");
    // Drops the fade-in and the counts down to 7, so whatever is heard from here on comes from the
    // stop or after it.
    heard.clear();

    tutorial->StopTutorial();
    const auto fades = Heard("overlay_fade");
    ASSERT_EQ(fades.size(), 1u);
    EXPECT_EQ(fades[0].fields["active"], false);
    EXPECT_DOUBLE_EQ(fades[0].fields["duration"].get<double>(), 0.2);
    // Clicks pass through as soon as the stop is called, before the fade has run.
    EXPECT_FALSE(group->blocksRaycasts);

    // 0.25 seconds is 15 frames, a little more than the 12 that the 0.2 second fade takes.
    Run(0.25);
    EXPECT_FLOAT_EQ(group->GetAlpha(), 0.0f);
    // Five seconds would bring several more counts if the countdown were still alive.
    Run(5.0);
    EXPECT_EQ(label->GetText(), "7");
    EXPECT_TRUE(Counts().empty());
    EXPECT_EQ(Heard("overlay_fade").size(), 1u) << "the cancelled countdown faded again";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(TutorialManagerTest, StopBeforeTheOverlayShowsEndsTheTutorialUnseen) {
    // Stopped while waiting for the menus, and during the second before the overlay.
    struct Case {
        const char* when;
        bool menusReady;
        double runBeforeStop;
    };
    // Half a second is 30 frames, which in the second case lands midway through the one-second
    // delay.
    const Case cases[] = {
        {"waiting for the menus", false, 0.5},
        {"in the delay before the overlay", true, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        heard.clear();
        menus->isInitiated = c.menusReady;
        engine::StartTask(tutorial->StartTutorial(), tutorial);
        Run(c.runBeforeStop);
        tutorial->StopTutorial();
        // Releases the wait for the menus after the stop, so a start that was still waiting would
        // now go on and be noticed.
        menus->isInitiated = true;
        // Longer than the one-second delay and ten one-second counts together, so a countdown that
        // survived would have shown itself.
        Run(13.0);
        // A stop may announce a fade-out even though the overlay never showed, so only a fade-in
        // counts as a failure.
        for (const auto& fade : Heard("overlay_fade")) {
            EXPECT_EQ(fade.fields["active"], false) << "the overlay faded in after the stop";
        }
        EXPECT_FLOAT_EQ(group->GetAlpha(), 0.0f);
        EXPECT_FALSE(group->blocksRaycasts);
        EXPECT_TRUE(Counts().empty());
        EXPECT_EQ(label->GetText(), "10");
        // A stopped tutorial must not be saved as completed.
        EXPECT_FALSE(DataManager::Instance().GetIsCompletedTutorial());
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// With no task running there is nothing to cancel, yet the stop still announces its single
// fade-out.
TEST_F(TutorialManagerTest, StopWithoutACountdownOnlyFadesOut) {
    tutorial->StopTutorial();
    ASSERT_EQ(Heard("overlay_fade").size(), 1u);
    EXPECT_EQ(Heard("overlay_fade")[0].fields["active"], false);
    Run(1.0);
    EXPECT_EQ(label->GetText(), "10");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(TutorialManagerTest, CountdownStopsWithTheGameClockWhileTheOverlayFadesInRealTime) {
    StartReady();
    // Steps just to the frame that announces the fade-in, so the clock is frozen before the first
    // count is due.
    while (Heard("overlay_fade").empty()) {
        Step();
    }
    runtime.GetClock().SetTimeScale(0.0f);
    // Run counts real time, so these 180 frames finish the fade while game time stands still.
    Run(3.0);
    EXPECT_FLOAT_EQ(group->GetAlpha(), 1.0f) << "the overlay's fade-in follows real time";
    EXPECT_TRUE(Counts().empty()) << "the countdown follows the game clock";

    runtime.GetClock().SetTimeScale(1.0f);
    // 63 frames at normal speed: enough for the count due after one second, too few for the next,
    // so "9" stands alone.
    Run(1.05);
    EXPECT_EQ(Counts(), std::vector<std::string>{"9"});
}

}  // namespace
