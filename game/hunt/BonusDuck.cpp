/*
 * Layers the bonus effect over the plain kill: the base reaction runs first, then the spawner's
 * task starts without being awaited.
 */
#include "game/hunt/BonusDuck.h"

#include "engine/tasks/Task.h"
#include "framework/audio/SoundManager.h"
#include "game/hunt/EnemySpawner.h"

void BonusDuck::OnDamage() {
    Duck::OnDamage();
    EnemySpawner& spawner = EnemySpawner::Instance();
    engine::StartTask(spawner.A_Bonus(), &spawner);
    SoundManager::Instance().PlaySound(AudioType::DuckBonus);
}
