/*
 * Gathers kills and deaths through listeners on the two program-wide death events, and play time
 * through one shared clock that OnUpdate advances. Counts and clock are static, so the display can
 * read them without holding a manager.
 */
#include "kit/scripts/ui/GameplayDataManager.h"

#include "kit/general/time/Formatter.h"
#include "kit/general/time/UpCounter.h"
#include "kit/scripts/non_player/NonPlayerDeath.h"
#include "kit/scripts/player/PlayerDeath.h"

namespace Torvane::Scripts::UI {

namespace {

// The play-time clock, made on first use and shared by every manager.
Utilities::General::Time::UpCounter& TimeCountUp() {
    static Utilities::General::Time::UpCounter counter;
    return counter;
}

}  // namespace

std::string GameplayDataManager::TimeToDisplay() {
    return Utilities::General::Time::Formatter::GetMinuteSecondTime(TimeCountUp().CurrentCount(),
                                                                    true);
}

void GameplayDataManager::OnCreate() {
    // Zeroed here and not in OnEnable, so switching a manager off and on keeps the counts.
    KillCount = 0;
    DeathCount = 0;
}

void GameplayDataManager::OnEnable() {
    // The listeners capture nothing and touch only statics; the ids are kept because OnDisable
    // needs them to remove exactly these two, or re-enabling would count each death twice.
    nonPlayerDeathListener_ = NonPlayer::NonPlayerDeath::OnDeath().AddListener([] { ++KillCount; });
    playerDeathListener_ = Player::PlayerDeath::OnDeath().AddListener([] { ++DeathCount; });
}

void GameplayDataManager::OnStart() {
    TimeCountUp().Start();
}

void GameplayDataManager::OnUpdate() {
    TimeCountUp().Update();
}

void GameplayDataManager::OnDisable() {
    NonPlayer::NonPlayerDeath::OnDeath().RemoveListener(nonPlayerDeathListener_);
    Player::PlayerDeath::OnDeath().RemoveListener(playerDeathListener_);
    nonPlayerDeathListener_ = 0;
    playerDeathListener_ = 0;
}

}  // namespace Torvane::Scripts::UI
