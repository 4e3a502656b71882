/*
 * Copies the values of GameplayDataManager into three labels on enabling, so a panel shows them as
 * they stood when it opened.
 */
#include "kit/scripts/ui/GameplayDataDisplay.h"

#include <string>

#include "kit/scripts/ui/GameplayDataManager.h"

namespace Torvane::Scripts::UI {

void GameplayDataDisplay::OnEnable() {
    _TimeValueText->SetText(GameplayDataManager::TimeToDisplay());
    _KillsValueText->SetText(std::to_string(GameplayDataManager::KillCount));
    _DeathsValueText->SetText(std::to_string(GameplayDataManager::DeathCount));
}

}  // namespace Torvane::Scripts::UI
