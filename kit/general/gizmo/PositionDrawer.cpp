/*
 * Draws debug spheres through one path: the transform overload turns its points into positions and
 * hands them to the position overload, which sets the gizmo colour once for the whole batch.
 */
#include "kit/general/gizmo/PositionDrawer.h"

#include <algorithm>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/Gizmos.h"

namespace Torvane::Utilities::General::Gizmo {

void PositionDrawer::DrawPositions(std::span<engine::Transform* const> points, glm::vec4 colour,
                                   float alpha, float radius) {
    std::vector<glm::vec3> positions;
    positions.reserve(points.size());
    for (const engine::Transform* point : points) {
        positions.push_back(engine::IsAlive(point) ? point->GetPosition() : glm::vec3(0.0f));
    }
    // The vector converts to a span of const glm::vec3, so this selects the other overload instead
    // of recursing.
    DrawPositions(positions, colour, alpha, radius);
}

void PositionDrawer::DrawPositions(std::span<const glm::vec3> points, glm::vec4 colour, float alpha,
                                   float radius) {
    if (points.empty()) {
        return;
    }
    // Only the by-value copy changes; the caller's colour keeps its own alpha.
    colour.a = std::clamp(alpha, 0.0f, 1.0f);
    engine::Gizmos::SetColor(colour);
    for (const glm::vec3& point : points) {
        engine::Gizmos::DrawSphere(point, radius);
    }
}

}  // namespace Torvane::Utilities::General::Gizmo
