#pragma once
// A body that the simulation moves: gravity, forces, impulses and contacts act on it, and its pose
// is written to the object's transform after each fixed step. Its shape is every collider on its
// object and on descendants that have no nearer body; its centre of mass is the object's pivot.
// A kinematic body is moved only through its transform and pushes dynamic bodies aside.
// It is in the simulation while it is enabled and its object is active in the hierarchy; the
// velocities and forces below act only then (forces added outside are dropped).

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

namespace detail {
class World;
struct BodyRecord;
}  // namespace detail

// How AddForce reads its vector.
enum class ForceMode {
    Force,          // newtons, acting over the next fixed step
    Acceleration,   // metres per second squared over the next fixed step, whatever the mass
    Impulse,        // newton-seconds, at once
    VelocityChange  // metres per second, at once, whatever the mass
};

// World axes a body may not move along or turn about; combine with |.
enum class RigidbodyConstraints : unsigned {
    None = 0,
    FreezePositionX = 1u << 0,
    FreezePositionY = 1u << 1,
    FreezePositionZ = 1u << 2,
    FreezeRotationX = 1u << 3,
    FreezeRotationY = 1u << 4,
    FreezeRotationZ = 1u << 5,
    FreezePosition = 0x7u,
    FreezeRotation = 0x38u,
    FreezeAll = 0x3Fu,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}

class Rigidbody : public Component {
public:
    ENGINE_TYPE_NAME("Engine.Rigidbody")

    Rigidbody() = default;
    // The simulation holds a pointer to its body, so copies are not made.
    Rigidbody(const Rigidbody&) = delete;
    Rigidbody& operator=(const Rigidbody&) = delete;

    // Kilograms, 1 by default. Raises ArgumentError unless positive and finite.
    float GetMass() const { return mass_; }
    void SetMass(float mass);

    bool IsKinematic() const { return kinematic_; }
    void SetKinematic(bool kinematic);

    bool GetUseGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity);

    // Off: the body's colliders touch nothing and raise no contact messages (queries still see
    // them); pairs touching at the change end with exit messages.
    bool GetDetectCollisions() const { return detectCollisions_; }
    void SetDetectCollisions(bool detect);

    // Freezing an axis also stops the motion along or about it at once.
    RigidbodyConstraints GetConstraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);

    // World metres per second; zero for a kinematic body. Frozen axes are dropped.
    glm::vec3 GetVelocity() const;
    void SetVelocity(const glm::vec3& velocity);
    // World radians per second about each axis.
    glm::vec3 GetAngularVelocity() const;
    void SetAngularVelocity(const glm::vec3& angularVelocity);

    // Pushes the centre of mass; ignored by kinematic bodies. Raises ArgumentError when the
    // vector is not finite.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    // Pushes the body away from `center` with `force` (in the mode's unit) falling linearly to 0
    // at `radius` from the centre (no push beyond; radius 0: full force at any distance). The
    // push points from the centre lowered by `upwardsModifier` metres to the centre of mass, so a
    // positive modifier lifts. Raises ArgumentError for a negative radius or non-finite values.
    void AddExplosionForce(float force, const glm::vec3& center, float radius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::World;

    float mass_ = 1.0f;
    bool kinematic_ = false;
    bool useGravity_ = true;
    bool detectCollisions_ = true;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    // Held here while the body is out of the simulation; seeded into it when it enters.
    glm::vec3 velocity_{0.0f};
    glm::vec3 angularVelocity_{0.0f};
    detail::BodyRecord* record_ = nullptr;  // set while in the simulation
};

}  // namespace engine
