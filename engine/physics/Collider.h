#pragma once
// Base of the shapes that take part in physics: a primitive placed at a centre in the object's
// space and scaled by the object's world scale. A solid collider blocks and raises collision
// messages; a trigger blocks nothing and raises trigger messages. A collider simulates with the
// nearest rigid body on its object or an ancestor, else it is static. It is in the simulation
// while it is enabled and its object is active in the hierarchy; leaving it (disabled, deactivated,
// destroyed) ends its pairs, and the sides still listening hear exit after the next fixed step.

#include <memory>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class Rigidbody;

namespace detail {
class World;
struct ColliderRecord;
struct Shape;
}  // namespace detail

class Collider : public Component {
public:
    ENGINE_TYPE_NAME("Engine.Collider")

    // The simulation holds pointers to its colliders, so copies are not made.
    Collider(const Collider&) = delete;
    Collider& operator=(const Collider&) = delete;

    bool IsTrigger() const { return trigger_; }
    // Pairs touching at the change end with their exit messages and begin again as the new kind.
    void SetTrigger(bool trigger);

    // Object space (before the object's scale). Raises ArgumentError when not finite.
    const glm::vec3& GetCenter() const { return center_; }
    void SetCenter(const glm::vec3& center);

    // The body simulating this collider; nullptr when it is static, a character controller, or
    // not in the simulation.
    Rigidbody* GetAttachedRigidbody() const;

protected:
    Collider() = default;

    void OnEnable() final;
    void OnDisable() final;

    // Derived setters call this after changing a dimension, so the simulation rebuilds the shape.
    void ShapeChanged();
    // Raises ArgumentError naming `what` when value is negative or not finite.
    static void CheckDimension(float value, std::string_view what);
    // Enabled on an object active in the hierarchy, so the simulation holds it.
    bool IsInSimulation() const { return record_ != nullptr; }

private:
    friend class detail::World;

    // The simulation's shape for this collider at the object's world scale, centred on the origin.
    virtual std::unique_ptr<detail::Shape> CreateShape(const glm::vec3& lossyScale) const = 0;

    glm::vec3 center_{0.0f};
    bool trigger_ = false;
    detail::ColliderRecord* record_ = nullptr;  // set while in the simulation
};

}  // namespace engine
