/*
 * Ends the game at once or after a countdown; both ways lead through EnableEndGame, which OnUpdate
 * calls when the countdown has ended.
 */
#include "kit/scripts/ui/EndGameMenu.h"

#include "kit/scripts/CursorManager.h"
#include "kit/scripts/ui/MenuPanel.h"
#include "kit/scripts/ui/PauseMenu.h"

namespace Torvane::Scripts::UI {

void EndGameMenu::EnableEndGame() {
    MenuPanel::ShowMenu(*_Menu.Require(), *this);
    PauseMenu::SetIsGamePausedWithOverride(true);
    CursorManager::ReportCursorLockingAuthorisation(*this, false);
    SetHasGameEnded(true);
}

void EndGameMenu::EnableDelayedEndGame(float delayInSeconds) {
    DelayedCountDown.Start(delayInSeconds);
    // Set at once, because DeathMenu reads it to withhold its respawn button and the automatic
    // return during the delay.
    SetHasGameEndedWithDelayRemaining(true);
}

void EndGameMenu::OnCreate() {
    SetHasGameEnded(false);
    SetHasGameEndedWithDelayRemaining(false);
    MenuPanel::SetShown(*_Menu.Require(), false);
    // Votes for the lock until EnableEndGame turns this menu's vote.
    CursorManager::ReportCursorLockingAuthorisation(*this, true);
}

void EndGameMenu::OnUpdate() {
    if (DelayedCountDown.HasEnded()) {
        EnableEndGame();
    }
    DelayedCountDown.Update();
}

}  // namespace Torvane::Scripts::UI
