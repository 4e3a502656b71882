/*
 * Stores a sphere's radius and builds a Bullet shape from it, scaled to the object.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

void SphereCollider::SetRadius(float radius) {
    CheckDimension(radius, "a sphere collider radius");
    radius_ = radius;
    ShapeChanged();
}

std::unique_ptr<detail::Shape> SphereCollider::CreateShape(const glm::vec3& lossyScale) const {
    const glm::vec3 s = glm::abs(lossyScale);
    // Mirrored axes count by their size: radius 0.5 under scale (1, -3, 2) gives 1.5.
    const float radius = radius_ * std::max({s.x, s.y, s.z});
    return std::make_unique<detail::Shape>(detail::Shape{std::make_unique<btSphereShape>(radius)});
}

}  // namespace engine
