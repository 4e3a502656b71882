#pragma once
// A smooth curve through control points: a centripetal Catmull-Rom curve, which passes through
// every point in order without the loops and cusps that unevenly spaced points give the uniform
// kind. Points are kept in the object's local space; lengths, positions and tangents are in world
// space, so moving, turning or scaling the object moves the curve with it. Positions along the
// curve are normalised by arc length: 0.5 is halfway along the world-space length.

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class Spline : public Component {
public:
    ENGINE_TYPE_NAME("Engine.Spline")
    ENGINE_COPYABLE(Spline)

    Spline() = default;
    // A copy measures itself again on its own object.
    Spline(const Spline& other) : Component(other), points_(other.points_) {}

    // Control points in local space; ArgumentError for a coordinate that is not finite.
    void SetPoints(std::vector<glm::vec3> localPoints);
    const std::vector<glm::vec3>& GetPoints() const { return points_; }

    // World-space arc length; 0 with fewer than two points.
    float GetLength() const;
    // World point at normalised position t (clamped to 0..1). With no points, the object's own
    // position; with one, that point.
    glm::vec3 GetPosition(float t) const;
    // Unit world-space direction of travel at t; the object's forward when the curve has no length.
    glm::vec3 GetTangent(float t) const;

private:
    struct Sample {
        float distance;  // world-space arc length from the first point
        float u;         // curve parameter: segment index + fraction
    };

    // Curve point in local space at parameter u in [0, points - 1].
    glm::vec3 Evaluate(float u) const;
    // Parameter at normalised position t, from the arc-length table.
    float ParameterAt(float t) const;
    // Rebuilds the arc-length table when the points or the object's world pose changed.
    void Measure() const;

    std::vector<glm::vec3> points_;
    mutable std::vector<Sample> samples_;
    mutable bool measured_ = false;
    mutable unsigned measuredPose_ = 0;  // the transform's change count when measured
};

}  // namespace engine
