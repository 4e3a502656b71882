/*
 * Polls the shared static kill count each frame, copies a change to the objective display and
 * raises events, so several kills within one frame, say from 3 to 5, raise _OnNonPlayerKill once.
 */
#include "kit/scripts/non_player/NonPlayerKillCounter.h"

#include <memory>

#include "kit/scripts/ui/GameplayDataManager.h"
#include "kit/scripts/ui/ObjectiveDisplay.h"

namespace Torvane::Scripts::NonPlayer {

void NonPlayerKillCounter::OnStart() {
    UI::ObjectiveDisplay::MessageText = "Zombies Killed";
    UI::ObjectiveDisplay::TargetCompletionCount = _RequiredKillCount;
}

void NonPlayerKillCounter::OnUpdate() {
    // A listener may destroy this object: hold the memory through both reports.
    const auto keep = shared_from_this();
    const std::int16_t killCount = UI::GameplayDataManager::KillCount;
    if (killCount != lastKillCount_) {
        UI::ObjectiveDisplay::CurrentCompletionCount = killCount;
        lastKillCount_ = killCount;
        _OnNonPlayerKill.Invoke();
    }
    if (killCount >= _RequiredKillCount && !hasReportedRequiredKillCountMet_) {
        // Set before the event, so a listener that re-enters this step cannot raise it twice.
        hasReportedRequiredKillCountMet_ = true;
        _OnAllNonPlayersKilled.Invoke();
    }
}

}  // namespace Torvane::Scripts::NonPlayer
