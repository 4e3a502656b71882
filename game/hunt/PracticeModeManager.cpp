/*
 * Sets the practice hunt going and, on request, supplies one stationary duck from the prefab pool.
 * The spawner gets its zone before its loop is started, and the loop runs as a task that start-up
 * does not wait for.
 */
#include "game/hunt/PracticeModeManager.h"

#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Errors.h"
#include "engine/core/Find.h"
#include "engine/core/TraceBus.h"
#include "engine/core/Transform.h"
#include "framework/pool/PrefabManager.h"
#include "game/hunt/Duck.h"
#include "game/hunt/EnemySpawner.h"
#include "game/hunt/SpawnZone.h"

using Vorn::Prefab::API::PrefabType;
using Vorn::Prefab::Manager::PrefabManager;

Duck* PracticeModeManager::SpawnTutorialDuck() {
    PrefabManager& pool = PrefabManager::Instance();
    engine::GameObject* object =
        pool.Spawn(PrefabType::Duck, GetTransform(), glm::vec3(0.0f, 1.2f, 0.0f),
                   engine::Transform::FromEuler(glm::vec3(0.0f, 90.0f, 0.0f)));
    Duck* duck = object->GetComponent<Duck>();
    if (duck == nullptr) {
        // Handed back before the throw, or the unusable copy would stay spawned under this
        // manager.
        pool.Recycle(object);
        throw engine::NullReferenceError("PracticeModeManager-the Duck copy has no Duck component");
    }
    duck->StopPath();
    // This only schedules the return, so callers must not use the returned pointer beyond those 15
    // s.
    pool.Recycle(object, 15.0f);
    engine::TraceBus::Emit("duck_spawned", {{"id", object->GetInstanceID()}, {"kind", "Duck"}});
    return duck;
}

void PracticeModeManager::OnStart() {
    EnemySpawner& spawner = EnemySpawner::Instance();
    spawner.SetSpawnZone(engine::FindFirstObjectByType<SpawnZone>());
    engine::StartTask(spawner.A_SpawnOnPracticeMode(), &spawner);
}
