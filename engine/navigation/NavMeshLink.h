#pragma once
// An authored shortcut between two points of the navigation mesh that the walkable surface does
// not join by itself: a gap to jump, a ledge to drop from. The next NavMeshSurface::Build bakes
// every enabled link on an active object into the mesh; changing, disabling or destroying a link
// changes nothing until the mesh is built again. An agent whose path uses it crosses it in a
// straight line (see NavMeshAgent::IsOnOffMeshLink).

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class NavMeshLink : public Component {
public:
    ENGINE_TYPE_NAME("Engine.NavMeshLink")
    ENGINE_COPYABLE(NavMeshLink)

    NavMeshLink() = default;

    // The two ends, in the link object's local space (moved, turned and scaled with it). Each
    // should lie on the mesh, within the link's reach of a walkable polygon and within the
    // surface's agentMaxClimb of its height; an end that is not joins nothing.
    glm::vec3 startPoint{0.0f, 0.0f, -1.0f};
    glm::vec3 endPoint{0.0f, 0.0f, 1.0f};
    // Agents may cross from end to start as well.
    bool bidirectional = true;
    // Metres; half of it is how far each end reaches to find the mesh, and 0 reaches the
    // surface's agentRadius.
    float width = 0.0f;

    // The ends in world space, as the bake reads them.
    glm::vec3 GetWorldStart() const;
    glm::vec3 GetWorldEnd() const;
};

}  // namespace engine
