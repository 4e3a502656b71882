#pragma once
// Private to engine/physics: exact ray tests against the primitive shapes the colliders build
// (sphere, capsule, box), worked in double precision in the shape's own space. The general convex
// test falls centimetres short on boxes and millimetres on grazing spheres, and hit points feed
// impact effects and the UI's pointer, so these shapes get closed forms.
// A ray that starts inside a shape does not hit it (it leaves it, and nothing is met from within);
// one that starts on the surface heading in hits at distance 0; one that only touches a shape
// (grazing it, or running along a face) hits it there.

#include <optional>

#include <glm/glm.hpp>

namespace engine::detail {

// A ray in a shape's space: origin, unit direction and the metres it reaches.
struct LocalRay {
    glm::dvec3 origin{0.0};
    glm::dvec3 direction{0.0, 0.0, 1.0};
    double length = 0.0;
};

// Where a ray first meets a shape: metres along it and the unit outward normal there.
struct ShapeHit {
    double distance = 0.0;
    glm::dvec3 normal{0.0};
};

std::optional<ShapeHit> RaySphere(const LocalRay& ray, double radius);
// A capsule along `axis` (0 x, 1 y, 2 z): the segment of half length halfHeight swept by radius.
std::optional<ShapeHit> RayCapsule(const LocalRay& ray, double radius, double halfHeight, int axis);
// A box of half extents `half` centred on the origin.
std::optional<ShapeHit> RayBox(const LocalRay& ray, const glm::dvec3& half);

}  // namespace engine::detail
