#pragma once
// Brings a level's non-player characters back at the respawn points: by itself (by default at
// once) whenever one has despawned, or when a scene event asks. It reuses the listed characters:
// the first that is despawned or inactive gets full health, its death undone, its agent warped and
// its pose set. Its character list must be complete (checked at creation).

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "kit/general/time/DownCounter.h"
#include "kit/scripts/Respawn.h"

namespace Torvane::Scripts {
class Health;
}

namespace Torvane::Scripts::NonPlayer {

class NonPlayerDeath;

class NonPlayerRespawn : public Respawn {
public:
    ENGINE_TYPE_NAME("Torvane.Scripts.NonPlayer.NonPlayerRespawn")

    // The characters this respawner manages; must have elements, none missing.
    std::vector<engine::Ref<engine::GameObject>> _NonPlayerCharacters;
    bool _WillAutoRespawn = true;
    // Seconds (scaled) before each automatic respawn; 0 respawns in the frame of the despawn.
    float _AutoRespawnDelayInSeconds = 0.0f;

    // The last character's components looked at.
    const engine::Ref<NonPlayerDeath>& CurrentNonPlayerDeath() const {
        return currentNonPlayerDeath_;
    }
    const engine::Ref<Health>& CurrentHealth() const { return currentHealth_; }
    const Utilities::General::Time::DownCounter& AutoRespawnCountDown() const {
        return autoRespawnCountDown_;
    }

    // The points in red.
    void OnDrawGizmos() const override;

protected:
    // Checks the character list (the kit's array checker, "Non Player Characters").
    void OnCreate() override;
    // Lists the active characters; spawns once if none was and _WillSpawnOnStart is set.
    void OnStart() override;
    // Drops despawned characters, then the automatic respawn, then its countdown.
    void OnUpdate() override;

    // The first listed character with a death component that is despawned or inactive.
    engine::GameObject* FindGameObjectToSpawn() override;
    engine::GameObject* SpawnGameObject(engine::GameObject* gameObjectToSpawn,
                                        const glm::vec3& position,
                                        const glm::quat& rotation) override;

private:
    engine::Ref<NonPlayerDeath> currentNonPlayerDeath_;
    engine::Ref<Health> currentHealth_;
    Utilities::General::Time::DownCounter autoRespawnCountDown_;
};

}  // namespace Torvane::Scripts::NonPlayer
