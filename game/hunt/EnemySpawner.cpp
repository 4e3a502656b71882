#include "game/hunt/EnemySpawner.h"

#include "game/hunt/SpawnZone.h"

void EnemySpawner::SetSpawnZone(SpawnZone* newZone) {
    zone = newZone;
}

Duck* EnemySpawner::SpawnNormalDuck() {
    return nullptr;
}

engine::Task<> EnemySpawner::A_SpawnOnPracticeMode() {
    co_return;
}

void EnemySpawner::StopSpawnOnPracticeMode() {
    Stop(practiceCTS);
}

engine::Task<> EnemySpawner::A_SpawnOnTimeAttackMode() {
    co_return;
}

void EnemySpawner::StopSpawnTimeAttackMode() {
    Stop(timeAttackCTS);
}

int EnemySpawner::GetRandomIntervalNormalDuck() const {
    return replicationValue;
}

engine::Task<> EnemySpawner::A_SpawnSpecialDucks() {
    co_return;
}

engine::Task<> EnemySpawner::A_Slow() {
    co_return;
}

engine::Task<> EnemySpawner::A_Bonus() {
    co_return;
}

engine::Task<> EnemySpawner::A_Replication() {
    co_return;
}

void EnemySpawner::OnDestroy() {
    StopSpawnOnPracticeMode();
    StopSpawnTimeAttackMode();
    lifetime.Cancel();
}

void EnemySpawner::Stop(std::optional<engine::CancellationTokenSource>& source) {
    if (source) {
        source->Cancel();
        source->Release();
    }
    source.reset();
}
