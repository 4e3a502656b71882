// The end-of-game menus: creation clearing the program-wide end flags, the immediate and the
// delayed end (shown in the frame after the countdown reaches 0), and the flags' life across
// scene loads.

#include "kit/scripts/ui/EndGameMenu.h"

#include "engine/core/SceneManager.h"
#include "kit/scripts/CursorManager.h"
#include "kit/scripts/ui/FailMenu.h"
#include "kit/scripts/ui/PauseMenu.h"
#include "kit/scripts/ui/SuccessMenu.h"
#include "tests/kit/scripts/ui/MenuTestSupport.h"

namespace kittest {
namespace {

using ::testing::ElementsAre;
using Torvane::Scripts::CursorManager;
using Torvane::Scripts::UI::EndGameMenu;
using Torvane::Scripts::UI::FailMenu;
using Torvane::Scripts::UI::PauseMenu;
using Torvane::Scripts::UI::SuccessMenu;

// Ends the game through an end menu, at once or after a countdown, and reads back the static end
// flags, the panel and the menu's cursor vote. The flags belong to the program and not to one
// menu, and creating an end menu clears them, so a test has to create its menu before it ends the
// game. MakeEnd builds on MenuTest::Make, which sets the panel while the object is still inactive,
// because creation already needs it.
class EndGameMenuTest : public MenuTest {
protected:
    template <class T = EndGameMenu>
    T* MakeEnd(engine::GameObject* panel) {
        return Make<T>("End", [panel](T& m) { m._Menu = panel; });
    }
    static bool Vote(const engine::Component& menu) {
        // Votes are keyed by instance ID. The lookup uses at, so a menu that never voted raises an
        // exception instead of passing for a refusal.
        return CursorManager::IsCursorLockingAuthorised().at(menu.GetInstanceID());
    }
};

TEST_F(EndGameMenuTest, CreationHidesThePanelAndAllowsTheCursorLock) {
    engine::GameObject* panel = engine::GameObject::Create("Panel");
    EndGameMenu* end = MakeEnd(panel);
    EXPECT_FALSE(panel->IsActiveSelf());
    EXPECT_TRUE(Vote(*end));
    EXPECT_FALSE(EndGameMenu::HasGameEnded());
}

TEST_F(EndGameMenuTest, EndingTheGameShowsThePanelAndFreezesPause) {
    engine::GameObject* panel = Panel("Panel");
    EndGameMenu* end = MakeEnd(panel);
    end->EnableEndGame();
    EXPECT_TRUE(EndGameMenu::HasGameEnded());
    EXPECT_TRUE(panel->IsActiveSelf());
    // No PauseMenu exists in this test; the override is a static flag that the end menu can set by
    // itself.
    EXPECT_TRUE(PauseMenu::IsGamePausedWithOverride());
    EXPECT_FALSE(Vote(*end));
    EXPECT_THAT(shown, ElementsAre("EndGameMenu"));
}

TEST_F(EndGameMenuTest, ADelayedEndShowsInTheFrameAfterItsCountdownReachesZero) {
    engine::GameObject* panel = Panel("Panel");
    EndGameMenu* end = MakeEnd(panel);
    Step();
    end->EnableDelayedEndGame(2.0f);
    EXPECT_TRUE(EndGameMenu::HasGameEndedWithDelayRemaining());
    EXPECT_FALSE(EndGameMenu::HasGameEnded());
    int frames = 0;
    while (!panel->IsActiveSelf() && frames < 300) {
        Step();
        ++frames;
    }
    // The 2 s countdown reaches 0 in its 120th update (give or take float rounding); the panel
    // shows one frame later.
    EXPECT_GE(frames, 121);
    EXPECT_LE(frames, 122);
    EXPECT_TRUE(EndGameMenu::HasGameEnded());
    // The delay flag is not cleared when the countdown runs out, so after a delayed end both flags
    // are true together.
    EXPECT_TRUE(EndGameMenu::HasGameEndedWithDelayRemaining());
}

TEST_F(EndGameMenuTest, TheFailAndSuccessMenusEndTheGameUnderTheirOwnNames) {
    FailMenu* fail = MakeEnd<FailMenu>(Panel("FailPanel"));
    fail->EnableEndGame();
    // Creating the second menu wipes the end that the fail menu has just set, which is why the
    // flag reads false before success ends the game again.
    SuccessMenu* success = MakeEnd<SuccessMenu>(Panel("SuccessPanel"));
    EXPECT_FALSE(EndGameMenu::HasGameEnded());
    success->EnableEndGame();
    EXPECT_TRUE(EndGameMenu::HasGameEnded());
    EXPECT_THAT(shown, ElementsAre("FailMenu", "SuccessMenu"));
}

TEST_F(EndGameMenuTest, TheEndOutlivesASceneLoadUntilTheNextEndMenuIsCreated) {
    // The next scene holds only a ground object and no end menu, so loading it creates nothing
    // that would clear the flags.
    engine::SceneManager::Get().SetBuildList(
        {{"Next", [](engine::Scene&) { engine::GameObject::Create("Ground"); }}});
    // Even a delay of 0 takes two frames: the countdown is found at 0 in the first and the end
    // follows in the second.
    MakeEnd(Panel("Panel"))->EnableDelayedEndGame(0.0f);
    Step(2);
    ASSERT_TRUE(EndGameMenu::HasGameEnded());
    engine::SceneManager::Get().LoadScene("Next");
    Step();
    EXPECT_TRUE(EndGameMenu::HasGameEnded());
    EXPECT_TRUE(EndGameMenu::HasGameEndedWithDelayRemaining());
    // Creation alone clears both flags; no frame runs before they are read.
    MakeEnd(Panel("Panel"));
    EXPECT_FALSE(EndGameMenu::HasGameEnded());
    EXPECT_FALSE(EndGameMenu::HasGameEndedWithDelayRemaining());
}

}  // namespace
}  // namespace kittest
