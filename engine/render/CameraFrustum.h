#pragma once
// What a camera sees as a volume: its world-to-clip matrix, the six planes of its view volume and
// the box test against them (Camera::WorldToViewportPoint maps single points). Kept apart from
// Camera so the camera stays plain data.

#include <array>

#include <glm/glm.hpp>

#include "engine/render/Bounds.h"
#include "engine/render/Plane.h"

namespace engine {

class Camera;

class CameraFrustum {
public:
    CameraFrustum() = delete;

    // World space to clip space: the camera's view (its position and rotation; scale is ignored)
    // then its perspective (field of view, viewport aspect, clip planes), +z forward. Clip w is
    // the depth in front of the camera.
    static glm::mat4 WorldToClipMatrix(const Camera& camera);
    // Left, right, bottom, top, near, far, each facing into the view volume.
    static std::array<Plane, 6> CalculatePlanes(const Camera& camera);
    // Whether the box lies inside the six planes or crosses one. Conservative: a box outside the
    // volume but beside a corner, on the inner side of every plane, counts as inside.
    static bool TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& bounds);
};

}  // namespace engine
