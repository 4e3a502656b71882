/*
 * Computes the link's world ends from the object's transform at each call, so nothing is cached.
 */
#include "engine/navigation/NavMeshLink.h"

#include "engine/core/Transform.h"

namespace engine {

glm::vec3 NavMeshLink::GetWorldStart() const {
    return GetTransform()->TransformPoint(startPoint);
}
glm::vec3 NavMeshLink::GetWorldEnd() const {
    return GetTransform()->TransformPoint(endPoint);
}

}  // namespace engine
