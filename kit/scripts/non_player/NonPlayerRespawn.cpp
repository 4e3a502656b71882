/*
 * Keeps a list of the characters in play and refills it from the fixed set in
 * _NonPlayerCharacters. OnStart fills the list with those already active. OnUpdate removes the
 * despawned ones and, while the list is shorter than the set, runs a delay that ends in a respawn.
 * FindGameObjectToSpawn picks a character, and SpawnGameObject revives, places and lists it.
 */
#include "kit/scripts/non_player/NonPlayerRespawn.h"

#include <algorithm>

#include "engine/navigation/NavMeshAgent.h"
#include "kit/general/error_checking/ArrayChecker.h"
#include "kit/scripts/Health.h"
#include "kit/scripts/non_player/NonPlayerDeath.h"

namespace Torvane::Scripts::NonPlayer {

using Utilities::General::ErrorChecking::ArrayChecker;

void NonPlayerRespawn::OnDrawGizmos() const {
    DrawRespawnPoints({1.0f, 0.0f, 0.0f, 1.0f});
}

void NonPlayerRespawn::OnCreate() {
    ArrayChecker::ThrowIfElementIsNull("Non Player Characters", _NonPlayerCharacters, "",
                                       GetGameObject(), this);
}

void NonPlayerRespawn::OnStart() {
    bool anyActive = false;
    for (const engine::Ref<engine::GameObject>& character : _NonPlayerCharacters) {
        if (character.Get() != nullptr && character->IsActiveSelf()) {
            SpawnedGameObjectsList.push_back(character);
            anyActive = true;
        }
    }
    if (!anyActive && _WillSpawnOnStart) {
        RespawnAtNextPoint();
    }
}

void NonPlayerRespawn::OnUpdate() {
    if (_WillAutoRespawn) {
        std::erase_if(SpawnedGameObjectsList, [](const engine::Ref<engine::GameObject>& entry) {
            const engine::GameObject* object = entry.Get();
            const NonPlayerDeath* death =
                object != nullptr ? object->GetComponent<NonPlayerDeath>() : nullptr;
            // An entry whose object is gone or has no death component is kept and goes on filling
            // its place.
            return death != nullptr && death->IsDespawnedDead();
        });
        // Characters inactive from the start count as missing too: with 4 in the set and 3 active,
        // 3 < 4 starts the delay. The HasStarted test keeps a running delay from starting over,
        // and each end asks for one respawn.
        if (SpawnedGameObjectsList.size() < _NonPlayerCharacters.size() &&
            !autoRespawnCountDown_.HasStarted()) {
            autoRespawnCountDown_.Start(_AutoRespawnDelayInSeconds);
        }
        if (autoRespawnCountDown_.HasEnded()) {
            RespawnAtNextPoint();
        }
    }
    autoRespawnCountDown_.Update();
}

engine::GameObject* NonPlayerRespawn::FindGameObjectToSpawn() {
    for (const engine::Ref<engine::GameObject>& entry : _NonPlayerCharacters) {
        engine::GameObject* character = entry.Get();
        if (character == nullptr) {
            continue;
        }
        currentNonPlayerDeath_ = character->GetComponent<NonPlayerDeath>();
        const NonPlayerDeath* death = currentNonPlayerDeath_.Get();
        // A character that is dead but still waiting for its despawn is active and not yet
        // despawned, so it is passed over.
        if (death != nullptr && (death->IsDespawnedDead() || !character->IsActiveSelf())) {
            return character;
        }
    }
    return nullptr;
}

engine::GameObject* NonPlayerRespawn::SpawnGameObject(engine::GameObject* gameObjectToSpawn,
                                                      const glm::vec3& position,
                                                      const glm::quat& rotation) {
    if (gameObjectToSpawn == nullptr) {
        return nullptr;
    }
    currentHealth_ = gameObjectToSpawn->GetComponent<Health>();
    if (Health* health = currentHealth_.Get()) {
        health->ResetHealth();
    }
    currentNonPlayerDeath_ = gameObjectToSpawn->GetComponent<NonPlayerDeath>();
    if (NonPlayerDeath* death = currentNonPlayerDeath_.Get()) {
        death->DisableDeath();
    }
    // Comes after DisableDeath, which has switched the agent back on.
    if (auto* agent = gameObjectToSpawn->GetComponent<engine::NavMeshAgent>()) {
        agent->Warp(position);
    }
    // Warp takes only a position, so this sets the rotation, and it also places a character that
    // has no agent.
    gameObjectToSpawn->GetTransform()->SetPositionAndRotation(position, rotation);
    if (!gameObjectToSpawn->IsActiveSelf()) {
        gameObjectToSpawn->SetActive(true);
    }
    SpawnedGameObjectsList.emplace_back(gameObjectToSpawn);
    return gameObjectToSpawn;
}

}  // namespace Torvane::Scripts::NonPlayer
