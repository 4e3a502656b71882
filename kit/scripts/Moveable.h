#pragma once
// An object that slides, in its parent's space, between its local position at start and
// _TargetPosition over _TransitionDuration seconds (scaled): out while IsMovingTowardsTarget is
// set, back while it is clear, reversing midway from where it is at the same rate. A duration of 0
// is a content error thrown every frame (the object stays where it is).

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace Torvane::Scripts {

class Moveable : public engine::Component {
public:
    ENGINE_TYPE_NAME("Torvane.Scripts.Moveable")

    glm::vec3 _TargetPosition{0.0f};
    float _TransitionDuration = 1.0f;

    bool IsMovingTowardsTarget() const { return isMovingTowardsTarget_; }
    // True sends the object toward the target, false sends it back. Bound to scene events.
    void SetIsMovingTowardsTarget(bool value) { isMovingTowardsTarget_ = value; }
    // The local position at start.
    const glm::vec3& InitialPosition() const { return initialPosition_; }
    // 0 at the start position, 1 at the target.
    float CurrentInterpolation() const { return currentInterpolation_; }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    bool isMovingTowardsTarget_ = false;
    glm::vec3 initialPosition_{0.0f};
    float currentInterpolation_ = 0.0f;
};

}  // namespace Torvane::Scripts
