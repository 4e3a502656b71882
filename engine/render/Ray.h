#pragma once
// A half-line in world space: where a screen point looks from a camera, or what a physics query
// casts. Header-only so that any layer can pass rays around without linking the renderer.

#include <glm/glm.hpp>

namespace engine {

struct Ray {
    glm::vec3 origin{0.0f};
    // Unit length when made by the engine.
    glm::vec3 direction{0.0f, 0.0f, 1.0f};

    // The point `distance` world units along the ray.
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
