#pragma once
// A capsule collider: a cylinder with hemispherical ends along one of the object's axes.

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    ENGINE_TYPE_NAME("Engine.CapsuleCollider")

    enum class Direction { X, Y, Z };

    CapsuleCollider() = default;

    // Object space, 0.5 by default; scaled by the larger of the two cross axes.
    float GetRadius() const { return radius_; }
    void SetRadius(float radius);
    // Total length including both ends, object space, 2 by default; scaled by the capsule's axis.
    // A height below twice the radius gives a sphere.
    float GetHeight() const { return height_; }
    void SetHeight(float height);
    Direction GetDirection() const { return direction_; }
    void SetDirection(Direction direction);

private:
    std::unique_ptr<detail::Shape> CreateShape(const glm::vec3& lossyScale) const override;

    float radius_ = 0.5f;
    float height_ = 2.0f;
    Direction direction_ = Direction::Y;
};

}  // namespace engine
