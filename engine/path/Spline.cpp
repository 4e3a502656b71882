/*
 * Runs a smooth curve through local-space points and lets callers travel along it at an even
 * world-space speed. A query's fraction of the total length becomes a curve parameter through a
 * cached distance table; the curve is then evaluated in local space and the result transformed to
 * world space. The parameter counts segments, so 2.25 is a quarter of the way from point 2 to
 * point 3. Const queries may rebuild the table, which goes stale when the points are replaced or
 * the transform's change count moves.
 */
#include "engine/path/Spline.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Errors.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// Straight pieces per segment in the arc-length table: enough that a follower's speed along a
// duck's flight path looks even, few enough to rebuild every frame for a moving path.
constexpr int kSamplesPerSegment = 16;

glm::vec3 ToWorld(const glm::mat4& m, const glm::vec3& p) {
    return glm::vec3(m * glm::vec4(p, 1));
}

// Knot spacing of the centripetal kind: the square root of the chord length, kept above zero so
// that repeated points do not divide by zero.
float Knot(const glm::vec3& a, const glm::vec3& b) {
    return std::max(std::sqrt(glm::length(b - a)), 1e-4f);
}

// Needs ta and tb to differ. A t outside them extrapolates, which Evaluate relies on for its outer
// pairs.
glm::vec3 Blend(float ta, float tb, float t, const glm::vec3& a, const glm::vec3& b) {
    return ((tb - t) * a + (t - ta) * b) / (tb - ta);
}

}  // namespace

void Spline::SetPoints(std::vector<glm::vec3> localPoints) {
    // Every point is checked before the move, so a throw leaves the old curve in place.
    for (size_t i = 0; i < localPoints.size(); ++i) {
        if (!IsFinite(localPoints[i])) {
            throw ArgumentError("spline point " + std::to_string(i) + " is not finite");
        }
    }
    points_ = std::move(localPoints);
    measured_ = false;
}

// Needs at least two points, or the clamp bounds cross. The last point belongs to the segment
// before it: with four points, u = 3 gives i = 2 and f = 1.
glm::vec3 Spline::Evaluate(float u) const {
    const int n = static_cast<int>(points_.size());
    const int i = std::clamp(static_cast<int>(std::floor(u)), 0, n - 2);
    const float f = std::clamp(u - static_cast<float>(i), 0.0f, 1.0f);
    const glm::vec3& p1 = points_[i];
    const glm::vec3& p2 = points_[i + 1];
    if (f == 0.0f) {
        return p1;
    }
    if (f == 1.0f) {
        return p2;
    }
    // The ends get mirrored neighbours, so the curve leaves the first point heading for the second.
    const glm::vec3 p0 = i > 0 ? points_[i - 1] : 2.0f * p1 - p2;
    const glm::vec3 p3 = i + 2 < n ? points_[i + 2] : 2.0f * p2 - p1;
    const float t0 = 0.0f;
    // Chords of 4, 9 and 1 put the knots at 0, 2, 5 and 6; f = 0.5 then gives t = 3.5.
    const float t1 = t0 + Knot(p0, p1);
    const float t2 = t1 + Knot(p1, p2);
    const float t3 = t2 + Knot(p2, p3);
    const float t = t1 + f * (t2 - t1);
    const glm::vec3 a1 = Blend(t0, t1, t, p0, p1);
    const glm::vec3 a2 = Blend(t1, t2, t, p1, p2);
    const glm::vec3 a3 = Blend(t2, t3, t, p2, p3);
    const glm::vec3 b1 = Blend(t0, t2, t, a1, a2);
    const glm::vec3 b2 = Blend(t1, t3, t, a2, a3);
    return Blend(t1, t2, t, b1, b2);
}

void Spline::Measure() const {
    const Transform* transform = GetTransform();
    // Distances are in world units, so a change of scale alone makes the table stale.
    if (measured_ && measuredPose_ == transform->GetChangeCount()) {
        return;
    }
    samples_.clear();
    if (points_.size() >= 2) {
        const glm::mat4 toWorld = transform->LocalToWorldMatrix();
        const int segments = static_cast<int>(points_.size()) - 1;
        samples_.reserve(static_cast<size_t>(segments * kSamplesPerSegment + 1));
        glm::vec3 previous = ToWorld(toWorld, points_[0]);
        float distance = 0.0f;
        samples_.push_back({0.0f, 0.0f});
        for (int i = 0; i < segments; ++i) {
            for (int j = 1; j <= kSamplesPerSegment; ++j) {
                const float u = static_cast<float>(i) + static_cast<float>(j) / kSamplesPerSegment;
                const glm::vec3 point = ToWorld(toWorld, Evaluate(u));
                distance += glm::length(point - previous);
                previous = point;
                samples_.push_back({distance, u});
            }
        }
    }
    measured_ = true;
    measuredPose_ = transform->GetChangeCount();
}

float Spline::GetLength() const {
    Measure();
    return samples_.empty() ? 0.0f : samples_.back().distance;
}

// Needs at least two points, since an empty table has no last entry to read.
float Spline::ParameterAt(float t) const {
    Measure();
    // Clamp would let NaN through, so it counts as the start.
    t = std::clamp(std::isnan(t) ? 0.0f : t, 0.0f, 1.0f);
    const float segments = static_cast<float>(points_.size() - 1);
    const float length = samples_.back().distance;
    // With all points in one place there is no distance to search, so t spreads evenly over the
    // segments.
    if (!(length > 0.0f)) {
        return t * segments;
    }
    if (t >= 1.0f) {
        return segments;
    }
    const float target = t * length;
    // The first entry strictly beyond the target ends the bracket, which skips runs of equal
    // distance. Between distances 2 and 6, a target of 3 lies a quarter of the way from a.u to
    // b.u.
    const auto after = std::upper_bound(samples_.begin(), samples_.end(), target,
                                        [](float d, const Sample& s) { return d < s.distance; });
    if (after == samples_.begin()) {
        return 0.0f;
    }
    if (after == samples_.end()) {
        return segments;
    }
    const Sample& a = *(after - 1);
    const Sample& b = *after;
    const float span = b.distance - a.distance;
    return span > 0.0f ? a.u + (b.u - a.u) * (target - a.distance) / span : a.u;
}

glm::vec3 Spline::GetPosition(float t) const {
    const Transform* transform = GetTransform();
    if (points_.empty()) {
        return transform->GetPosition();
    }
    if (points_.size() == 1) {
        return transform->TransformPoint(points_[0]);
    }
    return transform->TransformPoint(Evaluate(ParameterAt(t)));
}

glm::vec3 Spline::GetTangent(float t) const {
    const Transform* transform = GetTransform();
    if (points_.size() < 2 || !(GetLength() > 0.0f)) {
        return transform->Forward();
    }
    // A short central difference of the curve parameter, one-sided at the ends.
    constexpr float h = 1e-3f;
    const float u = ParameterAt(t);
    const float last = static_cast<float>(points_.size() - 1);
    const glm::vec3 a = transform->TransformPoint(Evaluate(std::max(0.0f, u - h)));
    const glm::vec3 b = transform->TransformPoint(Evaluate(std::min(last, u + h)));
    const glm::vec3 d = b - a;
    const float length = glm::length(d);
    // Repeated points can make both samples coincide, leaving no direction to normalize.
    return length > 1e-7f ? d / length : transform->Forward();
}

}  // namespace engine
