#pragma once
// The physics system of the current runtime, over Bullet: it steps the simulation once per fixed
// step (0.02 s, after the OnFixedUpdate pass) by exactly the fixed delta, writes dynamic bodies'
// poses to their transforms, then delivers the step's contact and trigger messages (enter, stay,
// exit) to both sides. Moved colliders reach the simulation before each step and each query.
// Queries see colliders whose layer is in their mask; they take any non-zero direction and use
// it normalised; an infinite distance is clamped to 1e6 metres. A ray does not report a collider
// it starts inside of. Main thread only.

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/FrameSystem.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerSettings.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class CharacterController;
class Rigidbody;

namespace detail {
class ContactTracker;
class World;
}  // namespace detail

class Physics final : public FrameSystem {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The current runtime's physics, added on first use.
    static Physics& Get();
    // The current runtime's physics if it has one, else nullptr (never adds it).
    static Physics* TryGet();

    Physics();
    ~Physics() override;

    LayerSettings& GetLayers() { return layers_; }
    // The acceleration (metres per second squared, world space) that pulls every body that uses
    // gravity.
    static glm::vec3 GetGravity() { return {0.0f, -9.81f, 0.0f}; }

    // The nearest collider along the ray within maxDistance metres. Raises ArgumentError for a
    // zero or non-finite direction, a non-finite origin or a negative (or NaN) distance.
    std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                      float maxDistance = kInfinity,
                                      LayerMask layerMask = kDefaultRaycastLayers,
                                      QueryTriggers triggers = QueryTriggers::Hit);
    // Every collider along the ray, one hit each, in no particular order. Same errors.
    std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                       float maxDistance = kInfinity,
                                       LayerMask layerMask = kDefaultRaycastLayers,
                                       QueryTriggers triggers = QueryTriggers::Hit);
    // Every collider touching or inside the sphere, in no particular order. Raises ArgumentError
    // for a non-finite centre or a negative or non-finite radius.
    std::vector<Ref<Collider>> OverlapSphere(const glm::vec3& center, float radius,
                                             LayerMask layerMask = kAllLayers,
                                             QueryTriggers triggers = QueryTriggers::Hit);
    // Every collider a sphere meets moving from origin along direction, one hit each, in no
    // particular order. Colliders it starts in come first, at distance 0 with the normal facing
    // back along the direction and the point on their surface. Errors as both above.
    std::vector<RaycastHit> SphereCastAll(const glm::vec3& origin, float radius,
                                          const glm::vec3& direction, float maxDistance = kInfinity,
                                          LayerMask layerMask = kDefaultRaycastLayers,
                                          QueryTriggers triggers = QueryTriggers::Hit);

    // Colliders and bodies brought up to date so far; each query and step syncs only those whose
    // transform (or an ancestor's) or layer changed since. A diagnostic for tests and profiles.
    std::uint64_t GetSyncCount() const;

    void OnFixedStep() override;
    void OnShutdown() override;

private:
    friend class Collider;
    friend class Rigidbody;
    friend class CharacterController;

    LayerSettings layers_;
    std::unique_ptr<detail::ContactTracker> contacts_;
    std::unique_ptr<detail::World> world_;
};

}  // namespace engine
