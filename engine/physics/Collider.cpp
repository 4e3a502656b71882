/*
 * Ties a collider's enabled state to its membership of the physics world and passes shape edits on
 * to it. The record pointer tells whether the world holds the collider: edits made while it is
 * null are just stored.
 */
#include "engine/physics/Collider.h"

#include <cmath>
#include <string>

#include "engine/core/Errors.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Collider::SetTrigger(bool trigger) {
    if (trigger == trigger_) {
        return;
    }
    trigger_ = trigger;
    ShapeChanged();
}

void Collider::SetCenter(const glm::vec3& center) {
    if (!IsFinite(center)) {
        throw ArgumentError("a collider centre must be finite");
    }
    center_ = center;
    ShapeChanged();
}

Rigidbody* Collider::GetAttachedRigidbody() const {
    return record_ != nullptr && record_->body != nullptr ? record_->body->rigidbody : nullptr;
}

void Collider::OnEnable() {
    Physics::Get().world_->Add(*this);
}

void Collider::OnDisable() {
    // The physics system may already be gone when a collider is disabled, and then there is
    // nothing to remove it from.
    if (Physics* physics = Physics::TryGet()) {
        physics->world_->Remove(*this);
    }
}

void Collider::ShapeChanged() {
    if (record_ != nullptr) {
        Physics::Get().world_->Refresh(*this);
    }
}

void Collider::CheckDimension(float value, std::string_view what) {
    // NaN fails every comparison, so the negated test catches it along with negatives; isfinite is
    // left to catch positive infinity. Zero passes.
    if (!(value >= 0.0f) || !std::isfinite(value)) {
        throw ArgumentError(std::string(what) + " must be finite and not negative, got " +
                            std::to_string(value));
    }
}

}  // namespace engine
