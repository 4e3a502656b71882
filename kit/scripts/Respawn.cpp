/*
 * Picks a respawn point, works out a pose and leaves the placing to the derived class.
 * RespawnAtNextPoint chooses an index and passes it to RespawnAtSpecificPoint, which checks it,
 * then calls FindGameObjectToSpawn before the pose is computed and SpawnGameObject after. The
 * grounded drop reads SpawnedGameObjectsList but nothing here fills it, so derived classes must
 * keep it current.
 */
#include "kit/scripts/Respawn.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/TraceBus.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "kit/general/console/Logger.h"
#include "kit/general/gizmo/PositionDrawer.h"

namespace Torvane::Scripts {

namespace {

// Below this length the horizontal scatter direction is taken as none.
constexpr float kMinimumDirectionLength = 0.00001f;
// The cast GetSpawnPosition makes for a grounded spawn.
constexpr float kRaycastDownwardsRange = 5.0f;
constexpr float kRaycastAbovePivotStartHeight = 1.0f;

}  // namespace

void Respawn::RespawnAtNextPoint() {
    if (_RespawnPointOrder == RespawnPointOrder::Sequential) {
        // Points may have been swapped for fewer since the index was stored: start again at 0.
        if (!IsRespawnPointIndexValid(NextSequentialRespawnPointIndex)) {
            NextSequentialRespawnPointIndex = 0;
        }
        const int index = NextSequentialRespawnPointIndex;
        // The index moves on before the spawn, so an _OnSpawn listener that calls
        // RespawnAtNextPoint again gets the following point. With 3 points, a stored 2 spawns at 2
        // and leaves 0.
        ++NextSequentialRespawnPointIndex;
        if (static_cast<std::size_t>(NextSequentialRespawnPointIndex) >= _RespawnPoints.size()) {
            NextSequentialRespawnPointIndex = 0;
        }
        RespawnAtSpecificPoint(index);
    } else {
        RespawnAtSpecificPoint(engine::Random::Range(0, static_cast<int>(_RespawnPoints.size())));
    }
}

void Respawn::RespawnAtSpecificPoint(int respawnPointIndex) {
    // Narrowed as in IsRespawnPointIndexValid, so the check, the pose and the trace share one
    // index: 65537 becomes 1.
    const int index = static_cast<std::int16_t>(respawnPointIndex);
    if (!IsRespawnPointIndexValid(index)) {
        Utilities::General::Console::Logger::LogWarning(
            "Respawn point " + std::to_string(index) + " is not one of the " +
                std::to_string(_RespawnPoints.size()) + " respawn points; nothing was spawned.",
            "Give the respawner its points, or ask for an index below their number.",
            GetGameObject(), this);
        return;
    }
    engine::GameObject* toSpawn = FindGameObjectToSpawn();
    // The position's draws come before the yaw's; swapping the two calls would change where a
    // seeded run places things.
    const glm::vec3 position = GetSpawnPosition(index);
    const glm::quat rotation = GetSpawnQuaternion(index);
    engine::GameObject* spawned = SpawnGameObject(toSpawn, position, rotation);
    if (spawned == nullptr) {
        return;
    }
    if (engine::TraceBus::HasListeners()) {
        engine::TraceBus::Emit("respawned", {{"id", spawned->GetInstanceID()}, {"point", index}});
    }
    // Raised last, after the id has been read, because a listener may destroy the spawned object
    // or respawn again.
    _OnSpawn.Invoke();
}

void Respawn::ChangeRespawnPoints(std::vector<engine::Ref<engine::Transform>> newRespawnPoints) {
    // The stored sequential index is kept, so a list at least as long as the old one carries on
    // from the same place.
    _RespawnPoints = std::move(newRespawnPoints);
}

void Respawn::OnDrawGizmos() const {
    DrawRespawnPoints({0.0f, 1.0f, 0.0f, 1.0f});
}

bool Respawn::IsRespawnPointIndexValid(int respawnPointIndex) const {
    const auto index = static_cast<std::int16_t>(respawnPointIndex);
    return index >= 0 && static_cast<std::size_t>(index) < _RespawnPoints.size();
}

glm::vec3 Respawn::GetSpawnPosition(int respawnPointIndex) const {
    if (_WillSpawnOnGround) {
        return GetGroundedSpawnPosition(respawnPointIndex, _PivotToBottomHeight,
                                        kRaycastDownwardsRange, kRaycastAbovePivotStartHeight);
    }
    return GetUngroundedSpawnPosition(respawnPointIndex);
}

glm::quat Respawn::GetSpawnQuaternion(int respawnPointIndex) const {
    const float yaw =
        engine::Random::Range(-_RandomisedYRotationOffset, _RandomisedYRotationOffset);
    // Multiplying on the right turns about the point's own up axis, so a tilted point keeps its
    // tilt. An offset of 30 gives a yaw between -30 and 30 degrees.
    return Point(respawnPointIndex).GetRotation() *
           glm::angleAxis(glm::radians(yaw), glm::vec3(0.0f, 1.0f, 0.0f));
}

glm::vec3 Respawn::GetGroundedSpawnPosition(int respawnPointIndex, float pivotToBottomHeight,
                                            float raycastDownwardsRange,
                                            float raycastAbovePivotStartHeight) const {
    const engine::Transform& point = Point(respawnPointIndex);
    const glm::vec3 exact = point.GetPosition();
    const glm::vec3 scattered = GetUngroundedSpawnPosition(respawnPointIndex);
    // Only x and z of the scattered position are used; the height comes from the point itself.
    // With GetSpawnPosition's constants, a point at y 2 is cast from 3 down to -2, and ground at 0
    // with a pivot height of 0.5 gives y 0.5.
    const glm::vec3 origin(scattered.x, exact.y + raycastAbovePivotStartHeight, scattered.z);
    const engine::GameObject* pointObject = point.GetGameObject();
    // The engine's own hit order decides which ground wins, as it would for any caller.
    for (const engine::RaycastHit& hit : engine::Physics::Get().RaycastAll(
             origin, glm::vec3(0.0f, -1.0f, 0.0f), raycastDownwardsRange)) {
        const engine::Collider* collider = hit.collider.Get();
        if (collider == nullptr) {
            continue;
        }
        const engine::GameObject* hitObject = collider->GetGameObject();
        // Without this test an object still standing at the point would count as ground, and the
        // next one would be placed on top of it.
        const bool isSpawned =
            std::any_of(SpawnedGameObjectsList.begin(), SpawnedGameObjectsList.end(),
                        [hitObject](const engine::Ref<engine::GameObject>& spawned) {
                            return spawned.Get() == hitObject;
                        });
        if (hitObject == pointObject || isSpawned) {
            continue;
        }
        return hit.point + glm::vec3(0.0f, pivotToBottomHeight, 0.0f);
    }
    // Neither the scatter nor pivotToBottomHeight is applied to this fallback.
    return exact;
}

glm::vec3 Respawn::GetUngroundedSpawnPosition(int respawnPointIndex) const {
    const glm::vec3 point = Point(respawnPointIndex).GetPosition();
    float dx = engine::Random::Range(-1.0f, 1.0f);
    float dz = engine::Random::Range(-1.0f, 1.0f);
    const float length = std::sqrt(dx * dx + dz * dz);
    // Draws of 0.3 and 0.4 have length 0.5 and become 0.6 and 0.8. A length near zero cannot be
    // divided by, so it gives no horizontal scatter.
    if (length > kMinimumDirectionLength) {
        dx /= length;
        dz /= length;
    } else {
        dx = 0.0f;
        dz = 0.0f;
    }
    // x and z are scaled by two independent draws, so the scatter is not a uniform disc.
    const float a = engine::Random::Range(0.0f, _RandomisedHorizontalRadiusOffset);
    const float u = engine::Random::Range(0.0f, _RandomisedVerticalUpwardsOffset);
    const float b = engine::Random::Range(0.0f, _RandomisedHorizontalRadiusOffset);
    return {point.x + dx * a, point.y + u, point.z + dz * b};
}

void Respawn::DrawRespawnPoints(glm::vec4 colour) const {
    std::vector<engine::Transform*> points;
    points.reserve(_RespawnPoints.size());
    for (const engine::Ref<engine::Transform>& point : _RespawnPoints) {
        points.push_back(point.Get());
    }
    Utilities::General::Gizmo::PositionDrawer::DrawPositions(points, colour);
}

engine::Transform& Respawn::Point(int respawnPointIndex) const {
    // at() throws for an index outside the points, negative ones included, since they turn huge as
    // size_t. No 16-bit narrowing happens here.
    return *_RespawnPoints.at(static_cast<std::size_t>(respawnPointIndex)).Require();
}

}  // namespace Torvane::Scripts
