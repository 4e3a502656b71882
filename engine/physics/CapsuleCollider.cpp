/*
 * Turns a radius, a total height and an axis into a Bullet capsule shape. Each setter validates
 * before storing, so a rejected value leaves the collider unchanged, then calls ShapeChanged so
 * that a simulated collider is rebuilt through CreateShape.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include "engine/core/Errors.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
    CheckDimension(radius, "a capsule collider radius");
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    CheckDimension(height, "a capsule collider height");
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(Direction direction) {
    // An integer cast to Direction can hold another value, which would match no case in
    // CreateShape and leave its shape null.
    if (direction != Direction::X && direction != Direction::Y && direction != Direction::Z) {
        throw ArgumentError("a capsule direction must be X, Y or Z");
    }
    direction_ = direction;
    ShapeChanged();
}

std::unique_ptr<detail::Shape> CapsuleCollider::CreateShape(const glm::vec3& lossyScale) const {
    // A mirrored object has negative scale, and sizes must stay positive.
    const glm::vec3 s = glm::abs(lossyScale);
    std::unique_ptr<btCollisionShape> shape;
    // Bullet takes the length between the centres of the end caps, so both radii come off the
    // total. The defaults at scale 1 give 2 - 2 * 0.5 = 1; with a cross scale of 3 the radius is
    // 1.5 and 2 - 3 clamps to 0, a sphere.
    const auto cylinder = [&](float axisScale, float radius) {
        return std::max(0.0f, height_ * axisScale - 2.0f * radius);
    };
    switch (direction_) {
        case Direction::X: {
            const float r = radius_ * std::max(s.y, s.z);
            shape = std::make_unique<btCapsuleShapeX>(r, cylinder(s.x, r));
            break;
        }
        case Direction::Y: {
            const float r = radius_ * std::max(s.x, s.z);
            shape = std::make_unique<btCapsuleShape>(r, cylinder(s.y, r));
            break;
        }
        case Direction::Z: {
            const float r = radius_ * std::max(s.x, s.y);
            shape = std::make_unique<btCapsuleShapeZ>(r, cylinder(s.z, r));
            break;
        }
    }
    return std::make_unique<detail::Shape>(detail::Shape{std::move(shape)});
}

}  // namespace engine
