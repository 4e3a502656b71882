#include "engine/physics/ShapeRaycast.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace engine::detail {

namespace {

double LengthSquared(const glm::dvec3& v) {
    return glm::dot(v, v);
}

}  // namespace

std::optional<ShapeHit> RaySphere(const LocalRay& ray, double radius) {
    const double r2 = radius * radius;
    if (LengthSquared(ray.origin) < r2) {
        return std::nullopt;
    }
    // The half chord comes from the line's own distance to the centre rather than from the
    // difference of two large squares, which would cost millimetres at a few tens of metres.
    const double along = glm::dot(ray.origin, ray.direction);
    const glm::dvec3 nearest = ray.origin - along * ray.direction;
    const double h2 = LengthSquared(nearest);
    if (h2 > r2) {
        return std::nullopt;
    }
    const double t = -along - std::sqrt(r2 - h2);
    if (t < 0.0 || t > ray.length) {
        return std::nullopt;
    }
    const glm::dvec3 point = ray.origin + t * ray.direction;
    return ShapeHit{t, radius > 0.0 ? point / radius : -ray.direction};
}

std::optional<ShapeHit> RayCapsule(const LocalRay& ray, double radius, double halfHeight,
                                   int axis) {
    glm::dvec3 up(0.0);
    up[axis] = 1.0;
    const double r2 = radius * radius;
    const double height = ray.origin[axis];
    if (LengthSquared(ray.origin - up * std::clamp(height, -halfHeight, halfHeight)) < r2) {
        return std::nullopt;
    }
    // The union of the side and the two end spheres: the first point in it is the first point in
    // any of them (the side's flat ends lie inside the spheres, so only its curved wall counts).
    std::optional<ShapeHit> best;
    const glm::dvec3 across = ray.origin - up * height;
    const glm::dvec3 sideways = ray.direction - up * ray.direction[axis];
    const double dd = LengthSquared(sideways);
    if (dd > 0.0) {
        const double t0 = -glm::dot(across, sideways) / dd;
        const glm::dvec3 nearest = across + t0 * sideways;
        const double h2 = LengthSquared(nearest);
        if (h2 <= r2) {
            const double t = t0 - std::sqrt((r2 - h2) / dd);
            const double at = height + t * ray.direction[axis];
            if (t >= 0.0 && t <= ray.length && std::abs(at) <= halfHeight) {
                best = ShapeHit{t, (across + t * sideways) / radius};
            }
        }
    }
    for (const double end : {-halfHeight, halfHeight}) {
        LocalRay shifted = ray;
        shifted.origin -= up * end;
        const std::optional<ShapeHit> hit = RaySphere(shifted, radius);
        if (hit && (!best || hit->distance < best->distance)) {
            best = hit;
        }
    }
    return best;
}

std::optional<ShapeHit> RayBox(const LocalRay& ray, const glm::dvec3& half) {
    const glm::dvec3 o = ray.origin;
    if (std::abs(o.x) < half.x && std::abs(o.y) < half.y && std::abs(o.z) < half.z) {
        return std::nullopt;
    }
    double near = -std::numeric_limits<double>::infinity();
    double far = std::numeric_limits<double>::infinity();
    int entry = -1;
    for (int i = 0; i < 3; ++i) {
        const double d = ray.direction[i];
        if (d == 0.0) {
            // Parallel to this pair of faces: between them or never in the box.
            if (std::abs(o[i]) > half[i]) {
                return std::nullopt;
            }
            continue;
        }
        double t1 = (-half[i] - o[i]) / d;
        double t2 = (half[i] - o[i]) / d;
        if (t1 > t2) {
            std::swap(t1, t2);
        }
        if (t1 > near) {
            near = t1;
            entry = i;
        }
        far = std::min(far, t2);
    }
    if (entry < 0 || near > far || near < 0.0 || near > ray.length) {
        return std::nullopt;
    }
    ShapeHit hit{near, glm::dvec3(0.0)};
    hit.normal[entry] = ray.direction[entry] > 0.0 ? -1.0 : 1.0;
    return hit;
}

}  // namespace engine::detail
