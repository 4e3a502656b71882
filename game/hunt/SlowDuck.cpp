/*
 * Follows the base hit reaction with a slowed spawner, a stopped round clock and a sound.
 */
#include "game/hunt/SlowDuck.h"

#include "engine/core/Find.h"
#include "engine/tasks/Task.h"
#include "framework/audio/SoundManager.h"
#include "game/hunt/EnemySpawner.h"
#include "game/hunt/TimeAttackMode.h"

void SlowDuck::OnDamage() {
    Duck::OnDamage();
    EnemySpawner& spawner = EnemySpawner::Instance();
    engine::StartTask(spawner.A_Slow(), &spawner);
    // Without a round there is no clock to stop; a second hit within the 10 s does not extend the
    // stop.
    if (auto* round = engine::FindFirstObjectByType<TimeAttackMode>()) {
        engine::StartTask(round->A_PauseTimer(10.0f), round);
    }
    SoundManager::Instance().PlaySound(AudioType::DuckSlow);
}
