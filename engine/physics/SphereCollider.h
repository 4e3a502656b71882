#pragma once
// A sphere collider. Under a non-uniform scale its radius grows with the largest axis.

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    ENGINE_TYPE_NAME("Engine.SphereCollider")

    SphereCollider() = default;

    // Object space, 0.5 by default. Raises ArgumentError when negative or not finite.
    float GetRadius() const { return radius_; }
    void SetRadius(float radius);

private:
    std::unique_ptr<detail::Shape> CreateShape(const glm::vec3& lossyScale) const override;

    float radius_ = 0.5f;
};

}  // namespace engine
