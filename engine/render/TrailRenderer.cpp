/*
 * Records and ages the points of a trail once per late update, and answers queries from what that
 * pass left. A changed time therefore drops no points until the next pass.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Errors.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

void TrailRenderer::SetTime(float seconds) {
    // Written as a negated comparison so that NaN, which fails every comparison, is refused as
    // well; isfinite then catches infinity.
    if (!(seconds >= 0.0f) || !std::isfinite(seconds)) {
        throw ArgumentError("a trail's time must be 0 or more seconds, not " +
                            std::to_string(seconds));
    }
    time_ = seconds;
}

glm::vec3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= GetPositionCount()) {
        throw ArgumentError("trail point " + std::to_string(index) + " is outside 0.." +
                            std::to_string(GetPositionCount() - 1));
    }
    return points_[static_cast<std::size_t>(index)].position;
}

Bounds TrailRenderer::GetBounds() const {
    if (points_.empty()) {
        return {GetTransform()->GetPosition(), glm::vec3(0.0f)};
    }
    glm::vec3 low = points_.front().position;
    glm::vec3 high = low;
    for (const Point& point : points_) {
        low = glm::min(low, point.position);
        high = glm::max(high, point.position);
    }
    return Bounds::FromMinMax(low, high);
}

void TrailRenderer::OnLateUpdate() {
    const double now = Time::CurrentTime();
    const glm::vec3 here = GetTransform()->GetPosition();
    // The comparison is exact and only against the newest point, so an object at rest adds nothing
    // and its trail shrinks away: with a time of 5, a point born at 2 goes at the first pass where
    // now reaches 7.
    if (emitting_ && (points_.empty() || points_.back().position != here)) {
        points_.push_back({here, now});
    }
    // A point as old as the time goes too, so a time of 0 keeps none.
    std::erase_if(points_, [&](const Point& point) { return now - point.born >= time_; });
}

}  // namespace engine
