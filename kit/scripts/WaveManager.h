#pragma once
// A sequence of waves started and ended by scene events: waves 1, 2, ... up to the last, each
// start raising its wave's OnStart (without waiting for the current wave to end), each end its
// OnEnd. After the last wave StartNextWave does nothing.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "kit/scripts/Wave.h"

namespace Torvane::Scripts {

class WaveManager : public engine::Component {
public:
    ENGINE_TYPE_NAME("Torvane.Scripts.WaveManager")

    bool _WillStartWaveOnStart = true;
    std::vector<Wave> Waves;

    // 1-based number of the current wave; 0 before the first.
    std::int16_t CurrentWaveNumber() const { return currentWaveNumber_; }
    bool HasCurrentWaveEnded() const { return hasCurrentWaveEnded_; }

    // Starts the next wave, if there is one.
    void StartNextWave();
    // Raises the current wave's OnEnd; nothing before the first wave.
    void EndCurrentWave();

protected:
    void OnStart() override;

private:
    std::int16_t currentWaveNumber_ = 0;
    bool hasCurrentWaveEnded_ = true;
};

}  // namespace Torvane::Scripts
