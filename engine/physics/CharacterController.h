#pragma once
// An upright capsule that walks: it moves only through Move, sliding along the solid colliders it
// meets, and is moved by nothing else (not by contacts, gravity or its transform; to teleport,
// disable it, set the transform, enable it). Triggers notice it and dynamic bodies bounce off it.
// It never simulates with a rigid body and is never a trigger. Colliders on its own object and
// below it do not block it.

#include "engine/physics/Collider.h"

namespace engine {

class CharacterController : public Collider {
public:
    ENGINE_TYPE_NAME("Engine.CharacterController")

    CharacterController() = default;

    // Moves by `motion` world metres, stopping at and sliding along solid colliders, and writes
    // the result to the transform. Logs a warning and does nothing while out of the simulation.
    // Raises ArgumentError when the motion is not finite.
    void Move(const glm::vec3& motion);

    // What the last Move achieved, in world metres per second of the frame (or fixed step) it ran
    // in.
    glm::vec3 GetVelocity() const { return velocity_; }
    // The last Move ended on, or ran into, a surface below (facing up within 60 degrees).
    bool IsGrounded() const { return grounded_; }

    // Object space, 0.5 by default; scaled by the larger of the object's x and z scales.
    float GetRadius() const { return radius_; }
    void SetRadius(float radius);
    // Total length including both ends, object space, 2 by default; scaled by the y scale.
    float GetHeight() const { return height_; }
    void SetHeight(float height);

private:
    friend class detail::World;

    std::unique_ptr<detail::Shape> CreateShape(const glm::vec3& lossyScale) const override;

    float radius_ = 0.5f;
    float height_ = 2.0f;
    glm::vec3 velocity_{0.0f};
    bool grounded_ = false;
};

}  // namespace engine
