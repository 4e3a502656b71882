#include "kit/scripts/WaveManager.h"

namespace Torvane::Scripts {

void WaveManager::OnStart() {
    if (_WillStartWaveOnStart) {
        StartNextWave();
    }
}

void WaveManager::StartNextWave() {
    if (Waves.empty() || static_cast<std::size_t>(currentWaveNumber_) >= Waves.size()) {
        return;
    }
    ++currentWaveNumber_;
    hasCurrentWaveEnded_ = false;
    // The flags are set before the event, so a listener that starts the next wave at once sees
    // this one as current.
    Waves[static_cast<std::size_t>(currentWaveNumber_ - 1)].OnStart.Invoke();
}

void WaveManager::EndCurrentWave() {
    if (currentWaveNumber_ <= 0 || static_cast<std::size_t>(currentWaveNumber_) > Waves.size()) {
        return;
    }
    hasCurrentWaveEnded_ = true;
    Waves[static_cast<std::size_t>(currentWaveNumber_ - 1)].OnEnd.Invoke();
}

}  // namespace Torvane::Scripts
