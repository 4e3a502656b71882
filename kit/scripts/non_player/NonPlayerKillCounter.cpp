#include "kit/scripts/non_player/NonPlayerKillCounter.h"

namespace Torvane::Scripts::NonPlayer {

void NonPlayerKillCounter::OnStart() {}

void NonPlayerKillCounter::OnUpdate() {}

}  // namespace Torvane::Scripts::NonPlayer
