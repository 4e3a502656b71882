// What a camera sees: viewport points, the planes of its view volume and the box test on them.

#include "engine/render/CameraFrustum.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "tests/engine/core/RuntimeFixture.h"

namespace enginetest {
namespace {

using engine::Bounds;
using engine::CameraFrustum;

class CameraFrustumTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // Square, with a 90 degree view: the volume's sides run at 45 degrees.
        engine::Screen::SetSize(1000, 1000);
        camera = engine::GameObject::Create("eye")->AddComponent<engine::Camera>();
        camera->SetFieldOfView(90.0f);
        camera->SetClipPlanes(1.0f, 100.0f);
    }
    void TearDown() override {
        engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
        RuntimeTest::TearDown();
    }
    engine::Camera* camera = nullptr;
};

TEST_F(CameraFrustumTest, ViewportPointsRunZeroToOneAcrossTheViewWithDepthInFront) {
    struct Case {
        const char* name;
        glm::vec3 world;
        glm::vec3 viewport;
    };
    const Case cases[] = {
        {"straight ahead", {0, 0, 10}, {0.5f, 0.5f, 10}},
        {"on the left edge", {-10, 0, 10}, {0, 0.5f, 10}},
        {"in the top right corner", {5, 5, 5}, {1, 1, 5}},
        {"behind", {0, 0, -4}, {0.5f, 0.5f, -4}},
    };
    for (const Case& c : cases) {
        const glm::vec3 p = CameraFrustum::WorldToViewportPoint(*camera, c.world);
        EXPECT_NEAR(glm::distance(p, c.viewport), 0.0f, 1e-4f) << c.name;
    }
    // Turned to look along +x: a point there is straight ahead.
    camera->GetTransform()->SetEulerAngles({0, 90, 0});
    const glm::vec3 p = CameraFrustum::WorldToViewportPoint(*camera, {7, 0, 0});
    EXPECT_NEAR(glm::distance(p, glm::vec3(0.5f, 0.5f, 7)), 0.0f, 1e-4f);
}

TEST_F(CameraFrustumTest, BoxTestKeepsWhatIsInsideOrCrossesAPlaneAndDropsTheRest) {
    camera->GetTransform()->SetPosition({0, 0, -10});
    const auto planes = CameraFrustum::CalculatePlanes(*camera);
    for (const engine::Plane& plane : planes) {
        EXPECT_GT(plane.GetDistanceToPoint({0, 0, 0}), 0.0f) << "every plane faces inward";
        EXPECT_NEAR(glm::length(plane.normal), 1.0f, 1e-5f);
    }
    struct Case {
        const char* name;
        Bounds box;
        bool seen;
    };
    const Case cases[] = {
        {"inside", {{0, 0, 0}, {1, 1, 1}}, true},
        {"around the camera", {{0, 0, -10}, {3, 3, 3}}, true},
        {"across the left side", {{-10.5f, 0, 0}, {1, 1, 1}}, true},
        {"just left of it", {{-11.5f, 0, 0}, {1, 1, 0.1f}}, false},
        {"behind the camera", {{0, 0, -15}, {1, 1, 1}}, false},
        {"between camera and near plane", {{0, 0, -9.5f}, {0.1f, 0.1f, 0.1f}}, false},
        {"beyond the far plane", {{0, 0, 95}, {1, 1, 1}}, false},
        {"across the far plane", {{0, 0, 90.5f}, {1, 1, 1}}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CameraFrustum::TestPlanesAABB(planes, c.box), c.seen) << c.name;
    }
}

}  // namespace
}  // namespace enginetest
