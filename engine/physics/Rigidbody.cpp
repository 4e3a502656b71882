/*
 * Keeps a body's settings and velocities and passes them to the physics world while the body is
 * simulated. A null record_ means it is not: setters then just store their value and forces are
 * dropped. With a record, velocities live in the Bullet body and are read and written there.
 * Arguments are checked before anything changes, so a rejected call leaves the body as it was.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <string>

#include "engine/core/Errors.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

void CheckVector(const glm::vec3& v, const char* what) {
    if (!IsFinite(v)) {
        throw ArgumentError(std::string(what) + " must be finite");
    }
}

}  // namespace

void Rigidbody::OnEnable() {
    Physics::Get().world_->Add(*this);
}

void Rigidbody::OnDisable() {
    // Unlike OnEnable, this accepts that Physics may be gone, in which case there is no world to
    // leave.
    if (Physics* physics = Physics::TryGet()) {
        physics->world_->Remove(*this);
    }
}

void Rigidbody::SetMass(float mass) {
    // Written as a negated comparison so that NaN, which fails every comparison, is rejected too.
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        throw ArgumentError("a rigid body mass must be positive and finite, got " +
                            std::to_string(mass));
    }
    mass_ = mass;
    if (record_ != nullptr) {
        Physics::Get().world_->ApplySettings(*record_);
    }
}

void Rigidbody::SetKinematic(bool kinematic) {
    // Setting the same value again returns early, so a simulated body is reconfigured only on a
    // real change.
    if (kinematic == kinematic_) {
        return;
    }
    kinematic_ = kinematic;
    if (record_ != nullptr) {
        Physics::Get().world_->Reconfigure(*record_);
    }
}

void Rigidbody::SetUseGravity(bool useGravity) {
    useGravity_ = useGravity;
    if (record_ != nullptr) {
        Physics::Get().world_->ApplySettings(*record_);
    }
}

void Rigidbody::SetDetectCollisions(bool detect) {
    if (detect == detectCollisions_) {
        return;
    }
    detectCollisions_ = detect;
    if (record_ != nullptr) {
        Physics::Get().world_->Reconfigure(*record_);
    }
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    constraints_ = constraints;
    if (record_ != nullptr) {
        Physics::Get().world_->ApplySettings(*record_);
    }
}

glm::vec3 Rigidbody::GetVelocity() const {
    if (record_ == nullptr) {
        return velocity_;
    }
    // The stored velocity_ is not consulted here; it counts only while record_ is null.
    return kinematic_ ? glm::vec3(0.0f) : detail::ToGlm(record_->body->getLinearVelocity());
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    CheckVector(velocity, "a rigid body velocity");
    if (record_ == nullptr) {
        velocity_ = velocity;
    } else if (!kinematic_) {
        btRigidBody& body = *record_->body;
        // The factor multiplies each axis, so an axis with factor 0 gets no speed: (3, 4, 0) with
        // factor (1, 0, 1) becomes (3, 0, 0).
        body.setLinearVelocity(detail::ToBullet(velocity) * body.getLinearFactor());
        // Bullet lets resting bodies sleep, and a sleeping body would not move with its new
        // velocity until something woke it.
        body.activate(true);
    }
}

glm::vec3 Rigidbody::GetAngularVelocity() const {
    if (record_ == nullptr) {
        return angularVelocity_;
    }
    return kinematic_ ? glm::vec3(0.0f) : detail::ToGlm(record_->body->getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(const glm::vec3& angularVelocity) {
    CheckVector(angularVelocity, "a rigid body angular velocity");
    if (record_ == nullptr) {
        angularVelocity_ = angularVelocity;
    } else if (!kinematic_) {
        btRigidBody& body = *record_->body;
        body.setAngularVelocity(detail::ToBullet(angularVelocity) * body.getAngularFactor());
        body.activate(true);
    }
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    CheckVector(force, "a force");
    if (record_ == nullptr || kinematic_) {
        return;
    }
    btRigidBody& body = *record_->body;
    const btVector3 f = detail::ToBullet(force);
    switch (mode) {
        case ForceMode::Force:
            body.applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Bullet divides a force by the mass, so multiplying first cancels it: 3 m/s² on a 2
            // kg body is applied as 6 N.
            body.applyCentralForce(f * mass_);
            break;
        case ForceMode::Impulse:
            body.applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            body.applyCentralImpulse(f * mass_);
            break;
    }
    body.activate(true);
}

void Rigidbody::AddExplosionForce(float force, const glm::vec3& center, float radius,
                                  float upwardsModifier, ForceMode mode) {
    CheckVector(center, "an explosion centre");
    if (!std::isfinite(force) || !std::isfinite(upwardsModifier) || !(radius >= 0.0f) ||
        !std::isfinite(radius)) {
        throw ArgumentError(
            "an explosion needs a finite force and modifier and a radius of 0 or "
            "more");
    }
    if (record_ == nullptr || kinematic_) {
        return;
    }
    // The pivot is the centre of mass; the transform has it even before the next sync.
    const glm::vec3 position = GetTransform()->GetPosition();
    const float distance = glm::length(position - center);
    // Radius 0 skips the range test here and the division below, so it means full force at any
    // distance.
    if (radius > 0.0f && distance >= radius) {
        return;
    }
    // With force 100, radius 10 and distance 4 the falloff is 0.6, a push of 60.
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    glm::vec3 away = position - (center - glm::vec3(0.0f, upwardsModifier, 0.0f));
    const float length = glm::length(away);
    // A body exactly at the lowered centre has no direction away from it; it is pushed straight up
    // instead of dividing by zero.
    away = length > 0.0f ? away / length : glm::vec3(0.0f, 1.0f, 0.0f);
    AddForce(away * (force * falloff), mode);
}

}  // namespace engine
