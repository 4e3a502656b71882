#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
// Bullet keeps the outer size of a box and rounds its corners by the margin; small boxes get a
// smaller margin so that they keep their shape, and flat ones a minimum thickness.
constexpr float kDefaultMargin = 0.04f;
constexpr float kMinHalfExtent = 0.0005f;
}  // namespace

void BoxCollider::SetSize(const glm::vec3& size) {
    CheckDimension(size.x, "a box collider size");
    CheckDimension(size.y, "a box collider size");
    CheckDimension(size.z, "a box collider size");
    size_ = size;
    ShapeChanged();
}

std::unique_ptr<detail::Shape> BoxCollider::CreateShape(const glm::vec3& lossyScale) const {
    const glm::vec3 half = glm::max(glm::abs(size_ * lossyScale) * 0.5f, glm::vec3(kMinHalfExtent));
    auto box = std::make_unique<btBoxShape>(detail::ToBullet(half));
    box->setMargin(std::min(kDefaultMargin, std::min({half.x, half.y, half.z}) * 0.5f));
    return std::make_unique<detail::Shape>(detail::Shape{std::move(box)});
}

}  // namespace engine
