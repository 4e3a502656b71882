/*
 * Pause requests change only the flags and the panel; OnUpdate turns the flags into a time scale
 * and a cursor vote, so a PauseGame call from a scene event acts on time at the next update.
 */
#include "kit/scripts/ui/PauseMenu.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "kit/scripts/CursorManager.h"
#include "kit/scripts/ui/MenuPanel.h"

namespace Torvane::Scripts::UI {

void PauseMenu::PauseGame() {
    if (IsGamePausedWithOverride_) {
        return;
    }
    MenuPanel::ShowMenu(*_PauseMenu.Require(), *this);
    SetIsGamePaused(true);
}

void PauseMenu::ResumeGame() {
    if (IsGamePausedWithOverride_) {
        return;
    }
    MenuPanel::SetShown(*_PauseMenu.Require(), false);
    SetIsGamePaused(false);
}

void PauseMenu::OnCreate() {
    IsGamePausedWithOverride_ = false;
    SetIsGamePaused(false);
}

void PauseMenu::OnStart() {
    ResumeGame();
}

void PauseMenu::OnUpdate() {
    if (engine::Input::GetButtonUp(ToggleButtonName) && !IsGamePausedWithOverride_) {
        if (IsGamePaused_) {
            ResumeGame();
        } else {
            PauseGame();
        }
    }
    const float target = IsGamePaused_ || IsGamePausedWithOverride_ ? 0.0f : 1.0f;
    // Written only on a difference, so a time scale set elsewhere is put back to 0 or 1 here.
    if (engine::Time::TimeScale() != target) {
        engine::Time::SetTimeScale(target);
    }
    CursorManager::ReportCursorLockingAuthorisation(*this, !IsGamePaused_);
}

}  // namespace Torvane::Scripts::UI
