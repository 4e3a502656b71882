// The pause menu: the toggle on a release of "Toggle Pause", the time scale it holds, the panel,
// its cursor vote, and the override that an ended game sets.

#include "kit/scripts/ui/PauseMenu.h"

#include "engine/core/Time.h"
#include "kit/scripts/CursorManager.h"
#include "kit/scripts/ui/EndGameMenu.h"
#include "tests/kit/scripts/ui/MenuTestSupport.h"

namespace kittest {
namespace {

using ::testing::ElementsAre;
using Torvane::Scripts::CursorManager;
using Torvane::Scripts::UI::EndGameMenu;
using Torvane::Scripts::UI::PauseMenu;

// Pauses and resumes by key release, by the PauseGame and ResumeGame calls and through an ended
// game, and compares the static flags, the panel, the time scale and the cursor vote. The calls
// change the flag at once, while the time scale is written by the menu's frame, so a check of the
// scale needs a Step after the call. The constructor runs one frame, so tests begin with a menu
// that has already updated.
class PauseMenuTest : public MenuTest {
protected:
    PauseMenuTest() {
        // Created active on purpose: finding it hidden later shows that the menu hid it.
        panel = engine::GameObject::Create("PausePanel");
        menu = Make<PauseMenu>("PauseMenu", [this](PauseMenu& m) { m._PauseMenu = panel; });
        Step();
    }
    bool Vote() const {
        return CursorManager::IsCursorLockingAuthorised().at(menu->GetInstanceID());
    }

    engine::GameObject* panel = nullptr;
    PauseMenu* menu = nullptr;
};

TEST_F(PauseMenuTest, ItStartsResumedWithThePanelHidden) {
    EXPECT_FALSE(PauseMenu::IsGamePaused());
    EXPECT_FALSE(panel->IsActiveSelf());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(Vote());
}

TEST_F(PauseMenuTest, ReleasingTogglePauseTwicePausesThenResumes) {
    ReleaseTogglePause();
    EXPECT_TRUE(PauseMenu::IsGamePaused());
    EXPECT_TRUE(panel->IsActiveSelf());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_FALSE(Vote());
    // The second release works at time scale 0, so reading the toggle does not depend on scaled
    // time.
    ReleaseTogglePause();
    EXPECT_FALSE(PauseMenu::IsGamePaused());
    EXPECT_FALSE(panel->IsActiveSelf());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(Vote());
    // Resuming sends no "menu_shown"; only the pause is recorded.
    EXPECT_THAT(shown, ElementsAre("PauseMenu"));
}

TEST_F(PauseMenuTest, TheSceneEventsPauseAndResumeAndTheTimeScaleFollowsNextStep) {
    menu->PauseGame();
    EXPECT_TRUE(PauseMenu::IsGamePaused());
    // PauseGame has set the flag, but the scale is still 1 until the menu's next frame applies it.
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    Step();
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    menu->ResumeGame();
    Step();
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    // A time scale set elsewhere is put back every frame.
    engine::Time::SetTimeScale(0.5f);
    Step();
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(PauseMenuTest, AfterTheEndOfTheGamePauseIsFrozenAndTimeStaysStopped) {
    engine::GameObject* endPanel = Panel("EndPanel");
    auto* end = Make<EndGameMenu>("EndGameMenu", [&](EndGameMenu& m) { m._Menu = endPanel; });
    end->EnableEndGame();
    Step();
    // Time stops through the override alone; IsGamePaused stays false throughout this test.
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    ReleaseTogglePause();
    EXPECT_FALSE(PauseMenu::IsGamePaused());
    EXPECT_FALSE(panel->IsActiveSelf());
    // The direct call is refused as well as the key, so a scene event cannot pause an ended game.
    menu->PauseGame();
    EXPECT_FALSE(PauseMenu::IsGamePaused());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
}

TEST_F(PauseMenuTest, ANewPauseMenuClearsBothFlags) {
    menu->PauseGame();
    PauseMenu::SetIsGamePausedWithOverride(true);
    // Both flags are static, so the second menu resets what the first one set, at creation and
    // without a frame.
    Make<PauseMenu>("Another", [this](PauseMenu& m) { m._PauseMenu = panel; });
    EXPECT_FALSE(PauseMenu::IsGamePaused());
    EXPECT_FALSE(PauseMenu::IsGamePausedWithOverride());
}

}  // namespace
}  // namespace kittest
