#include "engine/render/CameraFrustum.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {

glm::mat4 CameraFrustum::WorldToClipMatrix(const Camera& camera) {
    const Transform* t = camera.GetTransform();
    const glm::mat4 cameraToWorld =
        glm::translate(glm::mat4(1.0f), t->GetPosition()) * glm::mat4_cast(t->GetRotation());
    // Left-handed with +z forward: clip w is the camera-space z.
    const glm::mat4 projection =
        glm::perspectiveLH_NO(glm::radians(camera.GetFieldOfView()), camera.GetAspect(),
                              camera.GetNearClipPlane(), camera.GetFarClipPlane());
    return projection * glm::inverse(cameraToWorld);
}

std::array<Plane, 6> CameraFrustum::CalculatePlanes(const Camera& camera) {
    const glm::mat4 m = WorldToClipMatrix(camera);
    // Rows of the matrix (glm stores columns); each plane is w +- one clip coordinate >= 0.
    auto row = [&m](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    const glm::vec4 x = row(0), y = row(1), z = row(2), w = row(3);
    const glm::vec4 sides[6] = {w + x, w - x, w + y, w - y, w + z, w - z};
    std::array<Plane, 6> planes;
    for (int i = 0; i < 6; ++i) {
        planes[static_cast<std::size_t>(i)] = Plane(glm::vec3(sides[i]), sides[i].w);
    }
    return planes;
}

bool CameraFrustum::TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& bounds) {
    for (const Plane& plane : planes) {
        // The corner furthest along the plane's normal: when even it is outside, all are.
        const glm::vec3 reach = glm::abs(plane.normal) * bounds.extents;
        if (plane.GetDistanceToPoint(bounds.center) + reach.x + reach.y + reach.z < 0.0f) {
            return false;
        }
    }
    return true;
}

}  // namespace engine
