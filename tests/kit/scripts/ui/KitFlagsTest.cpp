// The kit's program-wide pause and end flags: nothing in the duck game sets them, so a run starts
// (and stays) with the weapons free to step.

#include <gtest/gtest.h>

#include "kit/scripts/ui/EndGameMenu.h"
#include "kit/scripts/ui/PauseMenu.h"

namespace kittest {
namespace {

using Torvane::Scripts::UI::EndGameMenu;
using Torvane::Scripts::UI::PauseMenu;

TEST(KitFlagsTest, AllFourFlagsAreFalseAtStart) {
    EXPECT_FALSE(PauseMenu::IsGamePaused());
    EXPECT_FALSE(PauseMenu::IsGamePausedWithOverride());
    EXPECT_FALSE(EndGameMenu::HasGameEnded());
    EXPECT_FALSE(EndGameMenu::HasGameEndedWithDelayRemaining());
}

}  // namespace
}  // namespace kittest
