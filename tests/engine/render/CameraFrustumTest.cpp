// What a camera sees as a volume: the planes of its view volume and the box test on them.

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

// Checks the view volume worked out from a camera against boxes placed just inside, across and
// outside its planes. The fixture fixes screen shape, field of view and clip distances so that the
// borders fall on round numbers. Screen size is global, so it is put back after each test.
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

TEST_F(CameraFrustumTest, BoxTestKeepsWhatIsInsideOrCrossesAPlaneAndDropsTheRest) {
    camera->GetTransform()->SetPosition({0, 0, -10});
    const auto planes = CameraFrustum::CalculatePlanes(*camera);
    for (const engine::Plane& plane : planes) {
        // The box test depends on this sign: a positive distance means the inner side.
        EXPECT_GT(plane.GetDistanceToPoint({0, 0, 0}), 0.0f) << "every plane faces inward";
        EXPECT_NEAR(glm::length(plane.normal), 1.0f, 1e-5f);
    }
    struct Case {
        const char* name;
        Bounds box;
        bool seen;
    };
    // From z = -10 the near plane lies at z = -9 and the far plane at z = 90; at z = 0 the left
    // side is at x = -10. It moves out one unit per unit of z, so the box just left of it is kept
    // thin.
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
