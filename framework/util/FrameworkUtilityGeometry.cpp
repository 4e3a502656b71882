// FrameworkUtility: geometry (launch velocities, tangents, angle wrapping, camera tests, debug
// planes).

#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraFrustum.h"
#include "engine/render/DebugLines.h"
#include "engine/render/Plane.h"
#include "engine/render/Renderer.h"
#include "framework/util/Format.h"
#include "framework/util/FrameworkUtility.h"
#include "framework/util/HelperArguments.h"

using helperargs::Require;

namespace {

// Answers geometry questions about transforms and cameras, and draws a debug square for a plane.
// The functions keep no state of their own: results come from the arguments and from engine
// globals such as gravity, pointers and the random source. Object pointers pass through Require
// before use. Angles go in and come out in degrees. The two Ballistic aliases forward to
// BallisticVelocity, and WrapRotation builds on WrapAngle.
constexpr glm::vec3 kForward(0.0f, 0.0f, 1.0f);
constexpr glm::vec3 kUp(0.0f, 1.0f, 0.0f);
const glm::vec4 kGreen(0.0f, 1.0f, 0.0f, 1.0f);
const glm::vec4 kRed(1.0f, 0.0f, 0.0f, 1.0f);
// Seconds the debug square stays.
constexpr float kPlaneSeconds = 100.0f;
// Vectors this short have no direction: normalising one gives the zero vector.
constexpr float kNoDirection = 1e-5f;
// Two vectors closer than this count as equal.
constexpr float kSameVector = 1e-5f;

// The length test comes before the division, so a zero vector comes back as zero instead of NaN.
// BallisticVelocity and DrawPlane both rely on this.
glm::vec3 Normalized(const glm::vec3& v) {
    const float length = glm::length(v);
    return length > kNoDirection ? v / length : glm::vec3(0.0f);
}

}  // namespace

glm::vec3 FrameworkUtility::BallisticVelocity(const engine::Transform* self,
                                              const engine::Transform* target, float angle) {
    // The target is checked and read along with self, giving the offset from self to target.
    glm::vec3 d = Require(target, "BallisticVelocity").GetPosition() -
                  Require(self, "BallisticVelocity").GetPosition();
    const float height = d.y;
    // With y cleared, the length taken next is the horizontal distance alone.
    d.y = 0.0f;
    float range = glm::length(d);
    const float radians = angle * 0.017453292f;
    const float tangent = std::tan(radians);
    // Tilts the direction up to the launch angle. This has to use the plain horizontal distance,
    // so it comes before range is changed on the next line.
    d.y = range * tangent;
    range += height / tangent;
    // The level-ground range formula, speed squared = range * g / sin(2 * angle). At 45 degrees,
    // with a target 10 away at equal height and gravity 9.81, it gives 98.1, so a speed of about
    // 9.9.
    const float squared =
        range * glm::length(engine::Physics::GetGravity()) / std::sin(2.0f * radians);
    // A negative square means the launch line passes below the target: no speed reaches it.
    // 0 and 90 degrees (and beyond) divide by zero or flip the sign the same way.
    if (!(squared >= 0.0f) || !std::isfinite(squared)) {
        // The test is a negated >= so that NaN lands here too, as when 0 degrees and equal heights
        // give 0 / 0.
        throw engine::ArgumentError("BallisticVelocity: no launch at " + FormatFloat(angle) +
                                    " degrees reaches the target");
    }
    // When both transforms share one position, d is zero and so is the returned velocity.
    return std::sqrt(squared) * Normalized(d);
}

glm::vec3 FrameworkUtility::BallisticVel(const engine::Transform* origin,
                                         const engine::Transform* target, float angle) {
    return BallisticVelocity(origin, target, angle);
}

glm::vec3 FrameworkUtility::CalcBallisticVelocityVector(const engine::Transform* source,
                                                        const engine::Transform* target,
                                                        float angle) {
    return BallisticVelocity(source, target, angle);
}

// Takes the longer of two cross products, because the one with an axis parallel to the normal
// vanishes. Normal (0, 0, 1) gives zero for c1, so c2 = (-1, 0, 0) is returned. The result is not
// normalised: a unit normal gives a length between about 0.707 and 1, and a zero normal gives
// zero.
glm::vec3 FrameworkUtility::GetTangentVector(glm::vec3 normal) {
    const glm::vec3 c1 = glm::cross(normal, kForward);
    const glm::vec3 c2 = glm::cross(normal, kUp);
    return glm::length(c1) > glm::length(c2) ? c1 : c2;
}

// fmod keeps the sign of its input. From 0 upwards the result lies in (-180, 180]: 270 gives -90,
// 180 stays 180, and 540 gives 180.
float FrameworkUtility::WrapAngle(float angle) {
    const float a = std::fmod(angle, 360.0f);
    return a > 180.0f ? a - 360.0f : a;
}

// Only negative angles are changed: -90 gives 270 and -450 gives 270 as well. An angle of 0 or
// more is returned as it is, even above 360.
float FrameworkUtility::UnwrapAngle(float angle) {
    return angle >= 0.0f ? angle : 360.0f - std::fmod(-angle, 360.0f);
}

glm::vec3 FrameworkUtility::WrapRotation(glm::quat rot) {
    glm::vec3 angles = engine::Transform::ToEuler(rot);
    for (int i = 0; i < 3; ++i) {
        // Each angle is first lifted into the range from 0 to 360, because WrapAngle folds only
        // values above 180. So -270 becomes 90 here.
        float a = std::fmod(angles[i], 360.0f);
        if (a < 0.0f) {
            a += 360.0f;
        }
        angles[i] = WrapAngle(a);
    }
    return angles;
}

bool FrameworkUtility::IsInFrontOFObject(const engine::Transform* obj,
                                         const engine::Transform* target) {
    const glm::vec3 position = Require(target, "IsInFrontOFObject").GetPosition();
    // In the object's local space its forward is +z, so the sign of z decides. A target exactly
    // level with the object, at z = 0, does not count as in front.
    return Require(obj, "IsInFrontOFObject").InverseTransformPoint(position).z > 0.0f;
}

glm::vec2 FrameworkUtility::position2D(const engine::Transform* self) {
    return glm::vec2(Require(self, "position2D").GetPosition());
}

bool FrameworkUtility::IsVisible(const engine::Camera* camera, glm::vec3 position) {
    const glm::vec3 p = Require(camera, "IsVisible").WorldToViewportPoint(position);
    // Viewport coordinates run from 0 to 1 across the screen, edges included here. The z test is
    // needed because a point behind the camera can also project into that range. Nothing here
    // checks whether other objects hide the point.
    return p.x >= 0.0f && p.x <= 1.0f && p.y >= 0.0f && p.y <= 1.0f && p.z > 0.0f;
}

bool FrameworkUtility::IsObjectVisible(const engine::Camera* camera,
                                       const engine::Renderer* renderer) {
    // Tests the renderer's bounding box against the camera's planes, so the answer concerns the
    // box and not the exact mesh.
    const auto planes = engine::CameraFrustum::CalculatePlanes(Require(camera, "IsObjectVisible"));
    return engine::CameraFrustum::TestPlanesAABB(planes,
                                                 Require(renderer, "IsObjectVisible").GetBounds());
}

glm::vec3 FrameworkUtility::GetTapPosition(const engine::Camera* camera,
                                           const engine::Plane& plane) {
    // Uses the first pointer, so at least one must be present when this is called.
    const engine::Ray ray = Require(camera, "GetTapPosition")
                                .ScreenPointToRay(engine::Input::Pointers().front().position);
    float enter = 0.0f;
    // A ray that misses the plane gives the zero vector, which looks the same as a hit at the
    // world origin.
    return plane.Raycast(ray, enter) ? ray.GetPoint(enter) : glm::vec3(0.0f);
}

bool FrameworkUtility::GetRating(float target) {
    // Draws a new random number on every call, so the same target can give different answers. A
    // higher target succeeds at least as often.
    return engine::Random::Value() <= target;
}

void FrameworkUtility::DrawPlane(glm::vec3 normal, glm::vec3 position) {
    const float m = glm::length(normal);
    const bool alongForward = glm::length(Normalized(normal) - kForward) < kSameVector;
    // A vector in the plane, as long as the normal. For normal (0, 2, 0) the cross product gives v
    // = (2, 0, 0), and the quarter turn below gives w = (0, 0, -2). The square's diagonals are
    // then 4 long. Up replaces forward when the normal points along forward, where the cross
    // product would be zero.
    const glm::vec3 v = Normalized(glm::cross(normal, alongForward ? kUp : kForward)) * m;
    // v turned a quarter turn about the normal; a normal without direction has no square.
    const glm::vec3 w = m > kNoDirection ? glm::angleAxis(glm::radians(90.0f), normal / m) * v : v;
    const glm::vec3 p0 = position + v;
    const glm::vec3 p1 = position + w;
    const glm::vec3 p2 = position - v;
    const glm::vec3 p3 = position - w;
    // The two diagonals first, then the four sides in order round the square.
    const glm::vec3 lines[6][2] = {{p0, p2}, {p1, p3}, {p0, p1}, {p1, p2}, {p2, p3}, {p3, p0}};
    for (const auto& line : lines) {
        engine::DebugLines::DrawLine(line[0], line[1], kGreen, kPlaneSeconds);
    }
    engine::DebugLines::DrawRay(position, normal, kRed);
}
