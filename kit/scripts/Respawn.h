#pragma once
// The base of every respawner: it owns the respawn points and turns a point into a spawn pose,
// optionally dropped onto the ground below the point and scattered at random. Derived respawners
// say what to place (FindGameObjectToSpawn) and how (SpawnGameObject). Every random draw comes
// from the engine's one stream, so a seeded run places everything the same way.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Torvane::Scripts {

class Respawn : public engine::Component {
public:
    ENGINE_TYPE_NAME("Torvane.Scripts.Respawn")

    enum class RespawnPointOrder : std::uint8_t { Random = 0, Sequential = 1 };
    enum class RespawnType : std::uint8_t { Reset = 0, Instantiate = 1 };

    // Read by the general and non-player respawners at start; the player's respawner ignores it.
    bool _WillSpawnOnStart = false;
    std::vector<engine::Ref<engine::Transform>> _RespawnPoints;
    RespawnPointOrder _RespawnPointOrder = RespawnPointOrder::Random;
    // Drop the spawn position onto the ground below the point.
    bool _WillSpawnOnGround = false;
    // World units: the spawned object's pivot above its lowest point.
    float _PivotToBottomHeight = 0.5f;
    // World units of horizontal and upward scatter around the point.
    float _RandomisedHorizontalRadiusOffset = 0.0f;
    float _RandomisedVerticalUpwardsOffset = 0.0f;
    // Degrees of random turn about the point's vertical axis, either way.
    float _RandomisedYRotationOffset = 0.0f;
    // Raised after every spawn.
    engine::Event _OnSpawn;

    // Spawns at the next point of _RespawnPointOrder: Sequential walks 0, 1, 2, ... and wraps
    // (a stored index past the end, after the points shrank, starts again at 0); Random draws.
    void RespawnAtNextPoint();
    // Spawns at that point (taken as a 16-bit signed index): find, position, rotation, place,
    // then the "respawned" trace and _OnSpawn. An index outside the points spawns nothing and
    // logs a warning, so a respawner without points never throws from a scene event.
    void RespawnAtSpecificPoint(int respawnPointIndex);
    void ChangeRespawnPoints(std::vector<engine::Ref<engine::Transform>> newRespawnPoints);

    // The scene-view drawing hook (an editor calls it): a sphere at every point in the
    // respawner's colour, green here.
    virtual void OnDrawGizmos() const;

    // Whether respawnPointIndex names one of the points (as the 16-bit index spawning uses).
    bool IsRespawnPointIndexValid(int respawnPointIndex) const;

protected:
    // Sequential order's next point.
    std::int16_t NextSequentialRespawnPointIndex = 0;
    // What this respawner has spawned (or found active at start) and is still alive; the grounded
    // drop ignores hits on them.
    std::vector<engine::Ref<engine::GameObject>> SpawnedGameObjectsList;

    // Grounded when _WillSpawnOnGround is set (pivot height _PivotToBottomHeight, a 5-unit cast
    // from 1 unit above the point), else ungrounded.
    glm::vec3 GetSpawnPosition(int respawnPointIndex) const;
    // The point's rotation turned by a random yaw about its own vertical.
    glm::quat GetSpawnQuaternion(int respawnPointIndex) const;
    // The scattered position dropped onto the first hit below it that is neither the point's own
    // object nor a spawned one, raised by pivotToBottomHeight; the point's exact position when
    // there is no such hit.
    glm::vec3 GetGroundedSpawnPosition(int respawnPointIndex, float pivotToBottomHeight,
                                       float raycastDownwardsRange,
                                       float raycastAbovePivotStartHeight) const;
    // The point's position scattered by the horizontal and upward offsets.
    glm::vec3 GetUngroundedSpawnPosition(int respawnPointIndex) const;

    // The live object to place next: nullptr when there is none, or when SpawnGameObject creates
    // its own (a template's clone).
    virtual engine::GameObject* FindGameObjectToSpawn() = 0;
    // Places or creates it at the pose (gameObjectToSpawn may be nullptr) and returns what it
    // placed, nullptr for nothing: only a placement is traced and raises _OnSpawn.
    virtual engine::GameObject* SpawnGameObject(engine::GameObject* gameObjectToSpawn,
                                                const glm::vec3& position,
                                                const glm::quat& rotation) = 0;

    // The colour of OnDrawGizmos (RGB; the drawer sets the opacity).
    void DrawRespawnPoints(glm::vec4 colour) const;

private:
    engine::Transform& Point(int respawnPointIndex) const;
};

}  // namespace Torvane::Scripts
