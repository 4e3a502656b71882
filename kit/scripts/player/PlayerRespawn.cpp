/*
 * Overrides the spawn steps of Respawn so that the existing character is moved instead of a new
 * object being made: FindGameObjectToSpawn names it and SpawnGameObject teleports it.
 */
#include "kit/scripts/player/PlayerRespawn.h"

namespace Torvane::Scripts::Player {

void PlayerRespawn::OnDrawGizmos() const {
    DrawRespawnPoints({0.0f, 0.0f, 1.0f, 1.0f});
}

engine::GameObject* PlayerRespawn::FindGameObjectToSpawn() {
    return _CharacterGameObject.Get();
}

engine::GameObject* PlayerRespawn::SpawnGameObject(engine::GameObject* gameObjectToSpawn,
                                                   const glm::vec3& position,
                                                   const glm::quat& rotation) {
    // Returns before anything is touched, so CharacterController keeps what the last spawn found.
    if (gameObjectToSpawn == nullptr) {
        return nullptr;
    }
    CharacterController = gameObjectToSpawn->GetComponent<engine::CharacterController>();
    // The controller would fight a teleport: it is off while the body moves.
    engine::CharacterController* controller = CharacterController.Get();
    if (controller != nullptr) {
        controller->SetEnabled(false);
    }
    gameObjectToSpawn->GetTransform()->SetPositionAndRotation(position, rotation);
    _CharacterEnvironmentCamera->SetRotation(rotation);
    // Switched on only after the move, and whatever its state was before the call: a controller
    // that came in disabled leaves enabled.
    if (controller != nullptr) {
        controller->SetEnabled(true);
    }
    return gameObjectToSpawn;
}

}  // namespace Torvane::Scripts::Player
