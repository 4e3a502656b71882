/*
 * Slides an object by moving a progress value between 0 and 1 each frame and mapping it onto the
 * line between two local positions.
 */
#include "kit/scripts/Moveable.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "kit/general/error_checking/NumericChecker.h"

namespace Torvane::Scripts {

void Moveable::OnStart() {
    initialPosition_ = GetTransform()->GetLocalPosition();
}

void Moveable::OnUpdate() {
    Utilities::General::ErrorChecking::NumericChecker::ThrowIfEqual<Moveable>(
        _TransitionDuration, "Transition Duration", 0.0f,
        "Give the Moveable a transition duration other than 0.", GetGameObject(), this);
    const float step = engine::Time::DeltaTime() / _TransitionDuration;
    // A 0.5 s frame with a duration of 2 moves progress by 0.25; the clamp stops it at either end.
    currentInterpolation_ =
        std::clamp(currentInterpolation_ + (isMovingTowardsTarget_ ? step : -step), 0.0f, 1.0f);
    GetTransform()->SetLocalPosition(initialPosition_ +
                                     (_TargetPosition - initialPosition_) * currentInterpolation_);
}

}  // namespace Torvane::Scripts
