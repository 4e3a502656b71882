#pragma once
// What a contact message tells the receiving side about the other side of a touching pair.

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

class Collider;
class Rigidbody;

// One point of a contact, in world space.
struct ContactPoint {
    glm::vec3 point{0.0f};
    // Unit normal pointing from the other collider toward the receiver's collider.
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    // Metres between the surfaces; negative while they overlap.
    float separation = 0.0f;
};

struct Collision {
    // The other side's collider.
    Ref<Collider> collider;
    // The body simulating the other collider; missing when that collider is static.
    Ref<Rigidbody> rigidbody;
    // The other body's object, or the other collider's object when it has no body.
    Ref<GameObject> gameObject;
    // Empty in exit messages.
    std::vector<ContactPoint> contacts;
};

}  // namespace engine
