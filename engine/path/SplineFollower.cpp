#include "engine/path/SplineFollower.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Errors.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/path/Spline.h"

namespace engine {

void SplineFollower::SetSpeed(float unitsPerSecond) {
    if (!std::isfinite(unitsPerSecond) || unitsPerSecond < 0.0f) {
        throw ArgumentError(
            "follower speed must be a finite number of units per second, not "
            "negative (got " +
            std::to_string(unitsPerSecond) + ")");
    }
    speed_ = unitsPerSecond;
}

void SplineFollower::SetPosition(float t) {
    if (!(t >= 0.0f && t <= 1.0f)) {
        throw ArgumentError("follower position must be within 0..1 (got " + std::to_string(t) +
                            ")");
    }
    position_ = t;
}

void SplineFollower::AddEndListener(std::function<void()> listener) {
    if (!listener) {
        throw ArgumentError("an end-of-path listener must be callable");
    }
    endListeners_.push_back(std::move(listener));
}

void SplineFollower::OnUpdate() {
    const Spline* spline = spline_.Get();
    if (stopped_ || spline == nullptr) {
        return;
    }
    const bool wasAtEnd = position_ >= 1.0f;
    const float length = spline->GetLength();
    if (length > 0.0f) {
        position_ += speed_ * Time::DeltaTime() / length;
        // Float steps summed over a path fall a hair short of 1; without this the arrival would
        // come a frame late on a path whose length / speed is a whole number of frames.
        if (position_ > 1.0f - 1e-5f) {
            position_ = 1.0f;
        }
    } else if (speed_ > 0.0f) {
        position_ = 1.0f;  // a path without length is over as soon as the follower moves
    }
    Transform* transform = GetTransform();
    transform->SetPosition(spline->GetPosition(position_));
    if (rotateAlongPath) {
        transform->LookAt(transform->GetPosition() + spline->GetTangent(position_));
    }
    if (!wasAtEnd && position_ >= 1.0f) {
        // A copy, since a listener may add listeners.
        const auto listeners = endListeners_;
        for (const auto& listener : listeners) {
            InvokeGuarded(this, listener);
        }
    }
}

}  // namespace engine
