#pragma once
// One result of a ray or sphere-cast query.

#include <glm/glm.hpp>

#include "engine/core/Ref.h"

namespace engine {

class Collider;
class Rigidbody;

// Whether a query reports trigger colliders.
enum class QueryTriggers { Hit, Ignore };

struct RaycastHit {
    // World point where the query met the collider.
    glm::vec3 point{0.0f};
    // Unit surface normal at the point, facing the query.
    glm::vec3 normal{0.0f};
    // Metres from the query's origin along its direction.
    float distance = 0.0f;
    Ref<Collider> collider;
    // The body simulating the collider; missing for a static collider.
    Ref<Rigidbody> rigidbody;
};

}  // namespace engine
