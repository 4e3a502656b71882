#include "game/hunt/EnemySpawner.h"

void EnemySpawner::StopSpawnOnPracticeMode() {
    Stop(practiceCTS);
}

void EnemySpawner::StopSpawnTimeAttackMode() {
    Stop(timeAttackCTS);
}

void EnemySpawner::Stop(std::optional<engine::CancellationTokenSource>& source) {
    if (source) {
        source->Cancel();
        source->Release();
    }
    source.reset();
}
