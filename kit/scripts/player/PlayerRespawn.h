#pragma once
// The player character's respawner: it moves the character (its controller switched off for the
// move) and turns its world camera to the spawn rotation. It spawns only when asked (the death
// sequence); it keeps no list of spawned objects.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "kit/scripts/Respawn.h"

namespace Torvane::Scripts::Player {

class PlayerRespawn : public Respawn {
public:
    ENGINE_TYPE_NAME("Torvane.Scripts.Player.PlayerRespawn")

    engine::Ref<engine::GameObject> _CharacterGameObject;
    engine::Ref<engine::Transform> _CharacterEnvironmentCamera;

    // Found on the character at the last spawn; missing when it has none.
    engine::Ref<engine::CharacterController> CharacterController;

    // Blue points.
    void OnDrawGizmos() const override;

protected:
    engine::GameObject* FindGameObjectToSpawn() override;
    engine::GameObject* SpawnGameObject(engine::GameObject* gameObjectToSpawn,
                                        const glm::vec3& position,
                                        const glm::quat& rotation) override;
};

}  // namespace Torvane::Scripts::Player
