/*
 * Checks timed line segments and stores them in the current runtime's system with an absolute
 * expiry time. DrawRay goes through DrawLine, so it gets the same checks, and OnEndOfFrame drops
 * what has expired.
 */
#include "engine/render/DebugLines.h"

#include <cmath>
#include <string>

#include "engine/core/Errors.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

DebugLines& DebugLines::Get() {
    return Runtime::Current().GetOrAddSystem<DebugLines>();
}

void DebugLines::DrawLine(const glm::vec3& start, const glm::vec3& end, const glm::vec4& colour,
                          float duration) {
    if (!(duration >= 0.0f) || !std::isfinite(duration)) {
        throw ArgumentError("a debug line cannot last " + std::to_string(duration) + " seconds");
    }
    if (!IsFinite(start) || !IsFinite(end)) {
        throw ArgumentError("a debug line needs finite end points");
    }
    Get().lines_.push_back({start, end, colour, Time::UnscaledTime() + duration});
}

void DebugLines::DrawRay(const glm::vec3& start, const glm::vec3& direction,
                         const glm::vec4& colour, float duration) {
    DrawLine(start, start + direction, colour, duration);
}

void DebugLines::OnEndOfFrame() {
    const double now = Time::UnscaledTime();
    // The comparison includes equality so that a line of duration 0, drawn at 12.5 with until
    // 12.5, goes at the end of that same frame.
    std::erase_if(lines_, [now](const DebugLine& line) { return line.until <= now; });
}

}  // namespace engine
