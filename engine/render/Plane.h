#pragma once
// An infinite plane in world space: the points p with dot(normal, p) + distance == 0, the normal
// pointing to its positive side. Header-only, like Ray, so any layer can use it.

#include <cmath>

#include <glm/glm.hpp>

#include "engine/render/Ray.h"

namespace engine {

struct Plane {
    // Unit length when made through the constructors (a zero normal stays zero).
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;

    Plane() = default;
    // Through `point`, facing along `inNormal` (normalised here).
    Plane(const glm::vec3& inNormal, const glm::vec3& point)
        : normal(Unit(inNormal)), distance(-glm::dot(normal, point)) {}
    // dot(normal, p) + d == 0 with the normal normalised and d scaled to match.
    Plane(const glm::vec3& inNormal, float d) {
        const float length = glm::length(inNormal);
        normal = length > 0.0f ? inNormal / length : inNormal;
        distance = length > 0.0f ? d / length : d;
    }

    // Signed distance of the point: positive on the side the normal faces.
    float GetDistanceToPoint(const glm::vec3& point) const {
        return glm::dot(normal, point) + distance;
    }
    bool GetSide(const glm::vec3& point) const { return GetDistanceToPoint(point) > 0.0f; }

    // Where the ray meets the plane: true with `enter` its distance along the ray when it meets
    // it ahead of its origin. A ray parallel to the plane gives false with enter 0; one that
    // starts on the plane or meets it behind its origin gives false with enter <= 0 (the
    // distance backwards).
    bool Raycast(const Ray& ray, float& enter) const {
        const float along = glm::dot(ray.direction, normal);
        const float away = -glm::dot(ray.origin, normal) - distance;
        if (std::abs(along) < kParallel) {
            enter = 0.0f;
            return false;
        }
        enter = away / along;
        return enter > 0.0f;
    }

private:
    // Below this cosine between ray and plane the ray counts as parallel.
    static constexpr float kParallel = 1e-6f;

    static glm::vec3 Unit(const glm::vec3& v) {
        const float length = glm::length(v);
        return length > 0.0f ? v / length : v;
    }
};

}  // namespace engine
