// Cameras: the screen-to-world ray pointer routing uses, the main camera lookup, and the checks
// on their settings.

#include "engine/render/Camera.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Errors.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "tests/engine/core/RuntimeFixture.h"

namespace enginetest {
namespace {

using engine::Camera;
using engine::Screen;

// Checks a camera's picking rays against directions and angles found independently, then the
// lookup of the main camera and the rejection of bad settings. Tests set the screen size first
// where rays matter, because pixel positions and the aspect ratio come from it. That size is
// global state outside the camera, so the fixture restores the default after each test.
class CameraTest : public RuntimeTest {
protected:
    void TearDown() override {
        Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
        RuntimeTest::TearDown();
    }
    Camera* MakeCamera(const char* name, const glm::vec3& position, const glm::vec3& euler) {
        auto* go = engine::GameObject::Create(name);
        go->GetTransform()->SetPosition(position);
        go->GetTransform()->SetEulerAngles(euler);
        return go->AddComponent<Camera>();
    }
    static float AngleDegrees(const glm::vec3& a, const glm::vec3& b) {
        // Both vectors must have unit length. Rounding can push their dot product slightly past 1,
        // where acos returns NaN, so it is clamped first.
        return glm::degrees(std::acos(glm::clamp(glm::dot(a, b), -1.0f, 1.0f)));
    }
};

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const char* what) {
    EXPECT_NEAR(glm::distance(actual, expected), 0.0f, 1e-4f)
        << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

TEST_F(CameraTest, RayThroughTheViewportCentreFollowsForwardFromTheNearPlane) {
    struct Case {
        const char* name;
        glm::vec3 position;
        glm::vec3 euler;
        glm::ivec2 screen;
        glm::vec4 viewport;
    };
    const Case cases[] = {
        {"identity, portrait", {0, 0, 0}, {0, 0, 0}, {1080, 1920}, {0, 0, 1, 1}},
        {"turned right, landscape", {1, 2, 3}, {0, 90, 0}, {1920, 1080}, {0, 0, 1, 1}},
        {"pitched down and rolled", {0, 10, 0}, {30, 0, 15}, {800, 600}, {0, 0, 1, 1}},
        {"right half of the screen", {0, 0, 0}, {0, 45, 0}, {1000, 500}, {0.5f, 0, 0.5f, 1}},
    };
    for (const Case& c : cases) {
        Screen::SetSize(c.screen.x, c.screen.y);
        Camera* camera = MakeCamera(c.name, c.position, c.euler);
        camera->SetViewport(c.viewport);
        // The viewport holds its corner and then its size, as fractions of the screen. For the
        // right half of a 1000 x 500 screen the centre is (0.5 + 0.25, 0 + 0.5) * (1000, 500) =
        // (750, 250).
        const glm::vec2 centre =
            (glm::vec2(c.viewport.x, c.viewport.y) + glm::vec2(c.viewport.z, c.viewport.w) * 0.5f) *
            glm::vec2(c.screen);
        const engine::Ray ray = camera->ScreenPointToRay(centre);
        const glm::vec3 forward = camera->GetTransform()->Forward();
        ExpectNear(ray.direction, forward, c.name);
        // The ray starts on the near plane, not at the camera's position.
        ExpectNear(ray.origin, c.position + forward * camera->GetNearClipPlane(), c.name);
    }
}

TEST_F(CameraTest, RaysToTheViewportEdgesSpanTheFieldOfView) {
    // Twice as high as wide, so mixing up the vertical and horizontal angles would show.
    Screen::SetSize(1000, 2000);
    Camera* camera = MakeCamera("cam", {0, 0, 0}, {0, 0, 0});
    camera->SetFieldOfView(60.0f);
    const glm::vec3 forward(0, 0, 1);

    const engine::Ray top = camera->ScreenPointToRay({500, 2000});
    // The field of view is the full vertical angle, so the top edge lies half of 60 degrees from
    // forward.
    EXPECT_NEAR(AngleDegrees(top.direction, forward), 30.0f, 1e-3f);
    EXPECT_GT(top.direction.y, 0.0f) << "screen y is up";
    EXPECT_NEAR(top.direction.x, 0.0f, 1e-6f);

    const engine::Ray right = camera->ScreenPointToRay({1000, 1000});
    // The aspect ratio of 0.5 scales the tangent, not the angle: atan(tan(30) * 0.5) is about 16.1
    // degrees, where halving the angle would give 15.
    const float halfWidth = glm::degrees(std::atan(std::tan(glm::radians(30.0f)) * 0.5f));
    EXPECT_NEAR(AngleDegrees(right.direction, forward), halfWidth, 1e-3f);
    EXPECT_GT(right.direction.x, 0.0f) << "screen x is right";
    EXPECT_NEAR(glm::length(right.direction), 1.0f, 1e-6f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraOnAnActiveTaggedObject) {
    EXPECT_EQ(Camera::Main(), nullptr);
    // An untagged camera must not serve as a fallback, even when it is the only usable one.
    MakeCamera("untagged", {}, {});
    Camera* inactive = MakeCamera("inactive", {}, {});
    inactive->GetGameObject()->SetTag(Camera::kMainCameraTag);
    inactive->GetGameObject()->SetActive(false);
    Camera* disabled = MakeCamera("disabled", {}, {});
    disabled->GetGameObject()->SetTag(Camera::kMainCameraTag);
    disabled->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);

    Camera* main = MakeCamera("main", {}, {});
    main->GetGameObject()->SetTag(Camera::kMainCameraTag);
    EXPECT_EQ(Camera::Main(), main);
    // This object was created before the main one but enabled after it, so the result shows that
    // scene order decides, not the order of enabling.
    disabled->SetEnabled(true);
    EXPECT_EQ(Camera::Main(), disabled) << "the first in scene order wins";
}

TEST_F(CameraTest, SettingsOutsideTheirRangeRaiseAndChangeNothing) {
    Camera* camera = MakeCamera("cam", {}, {});
    EXPECT_THROW(camera->SetFieldOfView(0.0f), engine::ArgumentError);
    // Both ends of the range are excluded: 0 and 180 degrees give no usable perspective.
    EXPECT_THROW(camera->SetFieldOfView(180.0f), engine::ArgumentError);
    EXPECT_THROW(camera->SetFieldOfView(std::nanf("")), engine::ArgumentError);
    EXPECT_THROW(camera->SetClipPlanes(0.0f, 10.0f), engine::ArgumentError);
    EXPECT_THROW(camera->SetClipPlanes(5.0f, 5.0f), engine::ArgumentError);
    EXPECT_THROW(camera->SetClipPlanes(1.0f, INFINITY), engine::ArgumentError);
    EXPECT_THROW(camera->SetViewport({0, 0, 0, 1}), engine::ArgumentError);
    EXPECT_EQ(camera->GetFieldOfView(), 60.0f);
    // Some rejected calls carried a valid near distance, such as 5 or 1, so the unchanged 0.3
    // shows that both distances are checked before either is stored.
    EXPECT_EQ(camera->GetNearClipPlane(), 0.3f);
    EXPECT_EQ(camera->GetViewport(), glm::vec4(0, 0, 1, 1));
    EXPECT_THROW(Screen::SetSize(0, 100), engine::ArgumentError);
    // Compares with the default size, which holds because earlier tests restore it.
    EXPECT_EQ(Screen::Width(), Screen::kDefaultWidth);
}

}  // namespace
}  // namespace enginetest
