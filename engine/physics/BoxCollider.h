#pragma once
// A box collider.

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    ENGINE_TYPE_NAME("Engine.BoxCollider")

    BoxCollider() = default;

    // Full edge lengths in object space (1, 1, 1 by default). Raises ArgumentError for a
    // negative or non-finite component.
    const glm::vec3& GetSize() const { return size_; }
    void SetSize(const glm::vec3& size);

private:
    std::unique_ptr<detail::Shape> CreateShape(const glm::vec3& lossyScale) const override;

    glm::vec3 size_{1.0f};
};

}  // namespace engine
