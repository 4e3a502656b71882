#pragma once
// A perspective camera as data a renderer may draw with, and the screen-to-world mapping that
// pointer routing needs. It looks along its transform's forward (+z), up along its up (+y).

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Ray.h"

namespace engine {

class Camera : public Component {
public:
    ENGINE_TYPE_NAME("Engine.Camera")

    static constexpr const char* kMainCameraTag = "MainCamera";

    // The first enabled camera on an object that is active and tagged "MainCamera", or nullptr.
    static Camera* Main();

    // Vertical field of view in degrees; must lie strictly between 0 and 180, else ArgumentError.
    float GetFieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees);
    // Distances in world units along forward; ArgumentError unless 0 < near < far (finite).
    float GetNearClipPlane() const { return near_; }
    float GetFarClipPlane() const { return far_; }
    void SetClipPlanes(float nearPlane, float farPlane);
    // The part of the screen drawn into, normalised: (x, y, width, height) from the bottom-left;
    // (0, 0, 1, 1) is the whole screen. Width and height must be above 0, else ArgumentError.
    glm::vec4 GetViewport() const { return viewport_; }
    void SetViewport(const glm::vec4& rect);
    // Cameras are drawn in increasing depth; a later one draws over an earlier one.
    float GetDepth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }

    // Width over height of the viewport in pixels of the current Screen size.
    float GetAspect() const;
    // The ray from the near plane through a point in screen pixels (origin bottom-left), with a
    // unit direction. The centre of the viewport gives the camera's forward.
    Ray ScreenPointToRay(glm::vec2 pixels) const;

    // Where a world point lies in this camera's view: x and y run 0..1 across the camera's
    // viewport rectangle (0, 0 at its lower left), z is the distance in front of the camera along
    // forward, in world units. A point behind the camera has z < 0 (and x, y mirrored); one in the
    // camera's plane (z = 0) gives non-finite x and y.
    glm::vec3 WorldToViewportPoint(const glm::vec3& position) const;

private:
    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    glm::vec4 viewport_{0.0f, 0.0f, 1.0f, 1.0f};
    float depth_ = 0.0f;
};

}  // namespace engine
