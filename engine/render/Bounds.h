#pragma once
// An axis-aligned box in world space: what a renderer covers, for visibility tests. Header-only so
// that any layer can pass boxes around without linking the renderer.

#include <glm/glm.hpp>

namespace engine {

struct Bounds {
    glm::vec3 center{0.0f};
    // Half the size along each axis; never negative.
    glm::vec3 extents{0.0f};

    glm::vec3 GetMin() const { return center - extents; }
    glm::vec3 GetMax() const { return center + extents; }
    glm::vec3 GetSize() const { return extents * 2.0f; }

    static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max) {
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }

    // The smallest axis-aligned box holding this box carried through `matrix` (an affine
    // local-to-world transform): rotation and scale make it grow, never shrink past the box.
    Bounds Transformed(const glm::mat4& matrix) const {
        const glm::vec3 c(matrix * glm::vec4(center, 1.0f));
        glm::vec3 e(0.0f);
        for (int column = 0; column < 3; ++column) {
            e += glm::abs(glm::vec3(matrix[column])) * extents[column];
        }
        return {c, e};
    }
};

}  // namespace engine
