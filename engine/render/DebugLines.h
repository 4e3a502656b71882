#pragma once
// Debug lines of the current runtime: what the game draws to see a direction or an area while it
// is being made. They are recorded whether or not anything draws them (headless runs only keep
// the record), kept for their duration and dropped at the end of the frame in which it ran out.

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/FrameSystem.h"

namespace engine {

struct DebugLine {
    glm::vec3 start{0.0f};
    glm::vec3 end{0.0f};
    glm::vec4 colour{1.0f};  // RGBA, 0..1
    double until = 0.0;      // real seconds: dropped at the end of the frame that reaches it
};

class DebugLines final : public FrameSystem {
public:
    // The current runtime's lines, added on first use.
    static DebugLines& Get();

    // A line from start to end for `duration` seconds of real time, so it goes on time while the
    // game is paused; 0 keeps it for this frame only. ArgumentError for a negative or non-finite
    // duration or a non-finite point.
    static void DrawLine(const glm::vec3& start, const glm::vec3& end,
                         const glm::vec4& colour = glm::vec4(1.0f), float duration = 0.0f);
    // The line from start to start + direction.
    static void DrawRay(const glm::vec3& start, const glm::vec3& direction,
                        const glm::vec4& colour = glm::vec4(1.0f), float duration = 0.0f);

    // The lines kept now, in drawing order.
    const std::vector<DebugLine>& GetLines() const { return lines_; }

    void OnEndOfFrame() override;

private:
    std::vector<DebugLine> lines_;
};

}  // namespace engine
