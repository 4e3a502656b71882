#pragma once
// A respawner for level objects: it re-activates hidden objects from a fixed list (Reset) or
// clones a template (Instantiate), at start, after a delay asked for by a scene event, or by
// itself one delay after a spawned object has gone. Set the fields before its creation: the
// arrays are checked then, and a check's exception ends the creation step.

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "kit/general/time/DownCounter.h"
#include "kit/scripts/Respawn.h"

namespace Torvane::Scripts {

class GeneralRespawn : public Respawn {
public:
    ENGINE_TYPE_NAME("Torvane.Scripts.GeneralRespawn")

    RespawnType _RespawnType = RespawnType::Reset;
    // Reset: the objects hidden and shown again.
    std::vector<engine::Ref<engine::GameObject>> _GameObjectsToEnable;
    // Instantiate: the template cloned.
    engine::Ref<engine::Template> _GameObjectToSpawn;
    // Respawn by itself when spawned objects have gone.
    bool _WillAutoRespawn = false;
    // Instantiate: clones that may exist before the automatic respawn stops.
    std::int16_t _MaximumSpawnedGameObjectsInExistance = 1;
    // Seconds (scaled) of each automatic respawn's delay.
    float _AutoRespawnDelayInSeconds = 3.0f;

    // -1 means the next point.
    std::int16_t DelayedRespawnPointIndex = -1;
    Utilities::General::Time::DownCounter DelayCountDown;
    Utilities::General::Time::DownCounter AutoRespawnDelayCountDown;

    // Scene events. Ignored while a delayed respawn is pending; otherwise spawns at the next
    // point delayInSeconds (scaled) later.
    void DelayedRespawnAtNextPoint(float delayInSeconds);
    // The same at that point. An index outside the points is refused with a warning, at the call
    // and again when the delay ends if the points shrank meanwhile.
    void DelayedRespawnAtSpecificPoint(int respawnPointIndex, float delayInSeconds);

    // What it spawned (or found active at start) and is still counted as alive.
    const std::vector<engine::Ref<engine::GameObject>>& SpawnedGameObjects() const {
        return SpawnedGameObjectsList;
    }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    // Reset: the first inactive listed object, or nullptr; Instantiate: nullptr (the template
    // field says what to clone).
    engine::GameObject* FindGameObjectToSpawn() override;
    // Instantiate: a clone bearing the template's name; Reset: the object moved and activated, or
    // nothing when every listed object is out already.
    engine::GameObject* SpawnGameObject(engine::GameObject* gameObjectToSpawn,
                                        const glm::vec3& position,
                                        const glm::quat& rotation) override;

private:
    // Drops the entries that have gone (inactive for Reset, destroyed for Instantiate).
    void RemoveSpentObjects();
    int SpawnLimit() const;
};

}  // namespace Torvane::Scripts
