/*
 * Chooses the state of the death screen anew each frame from the player's death, the countdown and
 * the pause and end flags. The checks are ordered by precedence: the end of the game, a living
 * player, pause or delayed end, the countdown, then the return.
 */
#include "kit/scripts/ui/DeathMenu.h"

#include "framework/util/Format.h"
#include "kit/scripts/ui/EndGameMenu.h"
#include "kit/scripts/ui/MenuPanel.h"
#include "kit/scripts/ui/PauseMenu.h"

namespace Torvane::Scripts::UI {

void DeathMenu::OnCreate() {
    // The flag is static and outlives a menu, so a new one must not inherit it.
    IsDeathMenuShown_ = false;
}

void DeathMenu::OnStart() {
    MenuPanel::SetShown(*_DeathMenu.Require(), false);
}

void DeathMenu::OnUpdate() {
    engine::GameObject& menu = *_DeathMenu.Require();
    if (EndGameMenu::HasGameEnded()) {
        MenuPanel::SetShown(menu, false);
        return;
    }
    Player::PlayerDeath& playerDeath = *_PlayerDeath.Require();
    if (!playerDeath.IsDead()) {
        MenuPanel::SetShown(menu, false);
        IsDeathMenuShown_ = false;
        return;
    }
    MenuPanel::ShowMenu(menu, *this);
    engine::GameObject& message = *_RespawnTimeMessage->GetGameObject();
    engine::GameObject& button = *_RespawnButton->GetGameObject();
    const auto& countDown = playerDeath.RespawnCountDown();
    // Tested before the countdown, so an automatic return cannot happen while paused, even with
    // the countdown over.
    if (PauseMenu::IsGamePaused() || EndGameMenu::HasGameEndedWithDelayRemaining()) {
        MenuPanel::SetShown(message, false);
        MenuPanel::SetShown(button, false);
    } else if (!countDown.HasCountDownEnded()) {
        MenuPanel::SetShown(message, true);
        MenuPanel::SetShown(button, false);
        _RespawnTime->SetText(FormatFixed(countDown.CurrentCount(), 1));
    } else if (_WillRespawnAfterButtonPress) {
        MenuPanel::SetShown(message, false);
        MenuPanel::SetShown(button, true);
    } else {
        // The flag is still set below in this frame; the panel goes at the next step that finds
        // the player alive.
        playerDeath.DisableDeath();
    }
    IsDeathMenuShown_ = true;
}

}  // namespace Torvane::Scripts::UI
