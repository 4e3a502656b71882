/*
 * Checks requests to an upright capsule and hands the actual movement to the physics world. Move
 * needs a controller that is in the simulation, while the size setters work at any time and
 * refresh the shape only if it is simulated.
 */
#include "engine/physics/CharacterController.h"

#include <algorithm>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void CharacterController::Move(const glm::vec3& motion) {
    // Checked first, so a bad motion raises even on an inactive controller.
    if (!IsFinite(motion)) {
        throw ArgumentError("a character controller motion must be finite");
    }
    if (!IsInSimulation()) {
        Log::Warning("CharacterController.Move called on a controller that is not active", this);
        return;
    }
    Physics::Get().world_->Move(*this, motion);
}

void CharacterController::SetRadius(float radius) {
    CheckDimension(radius, "a character controller radius");
    radius_ = radius;
    ShapeChanged();
}

void CharacterController::SetHeight(float height) {
    CheckDimension(height, "a character controller height");
    height_ = height;
    ShapeChanged();
}

std::unique_ptr<detail::Shape> CharacterController::CreateShape(const glm::vec3& lossyScale) const {
    const glm::vec3 s = glm::abs(lossyScale);
    const float radius = radius_ * std::max(s.x, s.z);
    // At y scale 0.5 the default height becomes 1, which the two 0.5 radii use up, leaving a
    // sphere; a wider capsule would go negative without the clamp.
    const float cylinder = std::max(0.0f, height_ * s.y - 2.0f * radius);
    return std::make_unique<detail::Shape>(
        detail::Shape{std::make_unique<btCapsuleShape>(radius, cylinder)});
}

}  // namespace engine
