/*
 * Validates the arguments of physics queries, passes them to the Bullet-backed world and converts
 * its raw hits to the public result types. The checks run first, so a bad argument throws before
 * the world syncs moved colliders. Raw hits point at records the world owns, so each query
 * converts them before it returns. The fixed step also runs through here, with the world filling
 * the contact tracker and the tracker then sending the messages.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Errors.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Runtime.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// Long rays lose precision in Bullet's single-precision fractions; nothing in a level is this far.
constexpr float kMaxQueryDistance = 1.0e6f;

void CheckPoint(const glm::vec3& point, const char* what) {
    if (!IsFinite(point)) {
        throw ArgumentError(std::string(what) + " must be finite");
    }
}

glm::vec3 UnitDirection(const glm::vec3& direction) {
    const float length = glm::length(direction);
    if (!IsFinite(direction) || !(length > 0.0f)) {
        throw ArgumentError("a query direction must be finite and not zero");
    }
    // The world treats distances along the direction as metres, which holds only for unit length:
    // (0, 0, 5) with distance 10 must end 10 metres away, not 50.
    return direction / length;
}

float QueryDistance(float maxDistance) {
    // Negated so that NaN, which fails every comparison, is rejected too; infinity passes and is
    // clamped below.
    if (!(maxDistance >= 0.0f)) {
        throw ArgumentError("a query distance must not be negative, got " +
                            std::to_string(maxDistance));
    }
    // The world computes origin + direction * distance, and an infinite distance times a zero
    // component would give NaN.
    return std::min(maxDistance, kMaxQueryDistance);
}

void CheckRadius(float radius) {
    if (!(radius >= 0.0f) || !std::isfinite(radius)) {
        throw ArgumentError("a query radius must be finite and not negative, got " +
                            std::to_string(radius));
    }
}

RaycastHit ToHit(const detail::RawHit& raw) {
    RaycastHit hit;
    hit.point = raw.point;
    hit.normal = raw.normal;
    hit.distance = raw.distance;
    hit.collider = raw.record->collider;
    // Null for a collider with no rigidbody on its object or above it, and for character
    // controllers; the hit's rigidbody then keeps its default.
    if (raw.record->body != nullptr) {
        hit.rigidbody = raw.record->body->rigidbody;
    }
    return hit;
}

std::vector<RaycastHit> ToHits(const std::vector<detail::RawHit>& raw) {
    std::vector<RaycastHit> hits;
    hits.reserve(raw.size());
    for (const detail::RawHit& r : raw) {
        hits.push_back(ToHit(r));
    }
    return hits;
}

}  // namespace

Physics& Physics::Get() {
    return Runtime::Current().GetOrAddSystem<Physics>();
}

Physics* Physics::TryGet() {
    Runtime* runtime = Runtime::TryCurrent();
    return runtime != nullptr ? runtime->GetSystem<Physics>() : nullptr;
}

// The world takes references to the layers and the tracker, so both must be declared before it:
// they are then built first and destroyed last.
Physics::Physics()
    : contacts_(std::make_unique<detail::ContactTracker>()),
      world_(std::make_unique<detail::World>(layers_, *contacts_)) {}

// Defined here because the header only forward-declares the types the unique_ptrs delete.
Physics::~Physics() = default;

std::optional<RaycastHit> Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                           float maxDistance, LayerMask layerMask,
                                           QueryTriggers triggers) {
    CheckPoint(origin, "a ray origin");
    const glm::vec3 unit = UnitDirection(direction);
    auto raw = world_->Raycast(origin, unit, QueryDistance(maxDistance), layerMask, triggers);
    if (!raw) {
        return std::nullopt;
    }
    return ToHit(*raw);
}

std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance, LayerMask layerMask,
                                            QueryTriggers triggers) {
    CheckPoint(origin, "a ray origin");
    const glm::vec3 unit = UnitDirection(direction);
    return ToHits(
        world_->RaycastAll(origin, unit, QueryDistance(maxDistance), layerMask, triggers));
}

std::vector<Ref<Collider>> Physics::OverlapSphere(const glm::vec3& center, float radius,
                                                  LayerMask layerMask, QueryTriggers triggers) {
    CheckPoint(center, "a sphere centre");
    CheckRadius(radius);
    std::vector<Ref<Collider>> colliders;
    for (const detail::RawHit& raw : world_->OverlapSphere(center, radius, layerMask, triggers)) {
        colliders.emplace_back(raw.record->collider);
    }
    return colliders;
}

std::vector<RaycastHit> Physics::SphereCastAll(const glm::vec3& origin, float radius,
                                               const glm::vec3& direction, float maxDistance,
                                               LayerMask layerMask, QueryTriggers triggers) {
    CheckPoint(origin, "a sphere-cast origin");
    CheckRadius(radius);
    const glm::vec3 unit = UnitDirection(direction);
    // Starting overlaps come first and the sweep skips colliders already listed. The world scales
    // sweep fractions to metres: 0.25 of a 20 metre cast becomes 5.
    return ToHits(world_->SphereCastAll(origin, radius, unit, QueryDistance(maxDistance), layerMask,
                                        triggers));
}

std::uint64_t Physics::GetSyncCount() const {
    return world_->GetSyncCount();
}

void Physics::OnFixedStep() {
    world_->Step(Runtime::Current().GetClock().GetFixedDeltaTime());
    // Must follow the step, which ends by reporting its contacts; handlers thus run after the walk
    // over Bullet's manifolds is over.
    contacts_->Dispatch();
}

void Physics::OnShutdown() {
    contacts_->Clear();
}

}  // namespace engine
