/*
 * Holds a camera's lens and viewport settings and converts between screen pixels, world rays and
 * viewport positions. Both conversions work in the camera's own frame, where the view at depth 1
 * reaches tan(fov / 2) up and that times the aspect sideways, so they must keep using the same two
 * factors to stay inverses.
 */
#include "engine/render/Camera.h"

#include <cmath>
#include <string>

#include "engine/core/Errors.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"

namespace engine {

Camera* Camera::Main() {
    Camera* found = nullptr;
    VisitAllObjects(false, [&](const GameObject& go) {
        if (go.CompareTag(kMainCameraTag)) {
            for (Camera* camera : go.GetComponents<Camera>()) {
                if (camera->IsEnabled()) {
                    found = camera;
                    // Returning false ends the walk at the first match; returning true moves on to
                    // the next object.
                    return false;
                }
            }
        }
        return true;
    });
    return found;
}

void Camera::SetFieldOfView(float degrees) {
    if (!(degrees > 0.0f && degrees < 180.0f)) {
        throw ArgumentError("a field of view of " + std::to_string(degrees) +
                            " degrees is outside (0, 180)");
    }
    fieldOfView_ = degrees;
}

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
    if (!(nearPlane > 0.0f && nearPlane < farPlane && std::isfinite(farPlane))) {
        throw ArgumentError("clip planes need 0 < near < far, not " + std::to_string(nearPlane) +
                            " and " + std::to_string(farPlane));
    }
    near_ = nearPlane;
    far_ = farPlane;
}

void Camera::SetViewport(const glm::vec4& rect) {
    // The comparison alone would let an infinite size or a NaN position through, so the whole
    // rectangle is tested as well.
    if (!(rect.z > 0.0f && rect.w > 0.0f) || !IsFinite(rect)) {
        throw ArgumentError("a viewport needs a finite position and a size above 0");
    }
    viewport_ = rect;
}

float Camera::GetAspect() const {
    // A viewport of (0, 0, 0.5, 1) on a 1920 by 1080 screen gives 960 / 1080, about 0.89.
    return (viewport_.z * static_cast<float>(Screen::Width())) /
           (viewport_.w * static_cast<float>(Screen::Height()));
}

Ray Camera::ScreenPointToRay(glm::vec2 pixels) const {
    const glm::vec2 screen(static_cast<float>(Screen::Width()),
                           static_cast<float>(Screen::Height()));
    const glm::vec2 origin = glm::vec2(viewport_.x, viewport_.y) * screen;
    const glm::vec2 size = glm::vec2(viewport_.z, viewport_.w) * screen;
    // -1..1 across the viewport.
    const glm::vec2 ndc = (pixels - origin) / size * 2.0f - 1.0f;
    const float tanHalf = std::tan(glm::radians(fieldOfView_) * 0.5f);
    // The point lies at depth 1, not at unit length, so scaling it by near_ puts the origin on the
    // near plane even off centre.
    const glm::vec3 local(ndc.x * tanHalf * GetAspect(), ndc.y * tanHalf, 1.0f);
    const Transform* t = GetTransform();
    const glm::quat rotation = t->GetRotation();
    Ray ray;
    ray.origin = t->GetPosition() + rotation * (local * near_);
    ray.direction = glm::normalize(rotation * local);
    return ray;
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& position) const {
    // The inverse of ScreenPointToRay: into the camera's frame, then divided by depth across the
    // frustum, whose half-height at depth 1 is tan(fov / 2).
    const Transform* t = GetTransform();
    // Only rotation and position are undone, not scale, so local.z stays in world units.
    const glm::vec3 local = glm::inverse(t->GetRotation()) * (position - t->GetPosition());
    const float tanHalf = std::tan(glm::radians(fieldOfView_) * 0.5f);
    // Dividing by local.z before the shift to 0..1 is what mirrors points behind the camera.
    const glm::vec2 ndc(local.x / (local.z * tanHalf * GetAspect()), local.y / (local.z * tanHalf));
    return {(ndc + 1.0f) * 0.5f, local.z};
}

}  // namespace engine
