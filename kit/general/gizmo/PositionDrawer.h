#pragma once
// Scene-view markers for the respawn components' debug drawing: a solid sphere at each point,
// through engine::Gizmos (which draws nothing while no scene view listens).

#include <span>

#include <glm/glm.hpp>

namespace engine {
class Transform;
}

namespace Torvane::Utilities::General::Gizmo {

class PositionDrawer {
public:
    PositionDrawer() = delete;

    static constexpr float DefaultAlpha = 0.75f;
    static constexpr float DefaultRadius = 0.5f;

    // Each transform's world position; a null or destroyed one counts as the origin.
    static void DrawPositions(std::span<engine::Transform* const> points, glm::vec4 colour,
                              float alpha = DefaultAlpha, float radius = DefaultRadius);
    // Nothing for an empty list. Otherwise the colour, with its alpha replaced by `alpha` clamped
    // to 0..1, and a sphere of `radius` at every point.
    static void DrawPositions(std::span<const glm::vec3> points, glm::vec4 colour,
                              float alpha = DefaultAlpha, float radius = DefaultRadius);
};

}  // namespace Torvane::Utilities::General::Gizmo
