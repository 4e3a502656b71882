/*
 * Adds a spawner task and a sound to the base hit reaction, which runs first on every damage
 * event.
 */
#include "game/hunt/ReplicationDuck.h"

#include "engine/tasks/Task.h"
#include "framework/audio/SoundManager.h"
#include "game/hunt/EnemySpawner.h"

void ReplicationDuck::OnDamage() {
    Duck::OnDamage();
    EnemySpawner& spawner = EnemySpawner::Instance();
    engine::StartTask(spawner.A_Replication(), &spawner);
    SoundManager::Instance().PlaySound(AudioType::DuckReplication);
}
