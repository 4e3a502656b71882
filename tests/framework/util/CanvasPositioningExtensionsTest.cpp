// Canvas positions from viewport, screen and world points, and the camera's world-to-viewport
// mapping they rest on (the inverse of its screen-point ray).

#include <cmath>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Errors.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "framework/util/CanvasPositioningExtensions.h"
#include "tests/engine/ui/UiFixture.h"

namespace utiltest {
namespace {

// Compares each component by itself. The default tolerance is a hundredth of a canvas unit, for
// positions that reach 1920; the viewport test passes a tighter one.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-2f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The fixture's canvas covers the default 1080 x 1920 screen at scale 1.
class CanvasPositionTest : public uitest::UiTest {
protected:
    // The screen size is static and outlives the test. Restoring it here rather than at the end of
    // a test body also covers a test that stops early.
    ~CanvasPositionTest() override {
        engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    }
    // The tag is what lets WorldToCanvasPosition find this camera when none is passed; an untagged
    // one has to be handed over.
    engine::Camera* MakeCamera(const std::string& name, bool main) {
        engine::GameObject* go = engine::GameObject::Create(name);
        if (main) {
            go->SetTag(engine::Camera::kMainCameraTag);
        }
        return go->AddComponent<engine::Camera>();
    }
    // Half the view's height at `depth` for the default 60-degree field of view.
    static float HalfHeight(float depth) { return depth * std::tan(glm::radians(30.0f)); }
};

TEST_F(CanvasPositionTest, ViewportAndScreenPointsCountFromTheCanvasCentre) {
    struct Case {
        glm::vec3 viewport;
        glm::vec3 canvas;
    };
    // Each axis is (fraction - 0.5) * size: 0.25 gives -0.25 * 1080 = -270 and 0.75 gives 0.25 *
    // 1920 = 480. Depth 7 is dropped, and fractions outside 0 to 1 are carried on past the edge,
    // not clamped.
    const Case cases[] = {
        {{0.5f, 0.5f, 0}, {0, 0, 0}},         {{0, 0, 0}, {-540, -960, 0}},
        {{1, 1, 0}, {540, 960, 0}},           {{0.25f, 0.75f, 7}, {-270, 480, 0}},
        {{-0.5f, 1.5f, 0}, {-1080, 1920, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.viewport.x) + "," +
                     ::testing::PrintToString(c.viewport.y));
        ExpectNear(CanvasPositioningExtensions::ViewportToCanvasPosition(canvas, c.viewport),
                   c.canvas);
        // The same point in pixels, so both calls have to agree.
        const glm::vec3 screen(c.viewport.x * 1080, c.viewport.y * 1920, 0);
        ExpectNear(CanvasPositioningExtensions::ScreenToCanvasPosition(canvas, screen), c.canvas);
    }
}

TEST_F(CanvasPositionTest, ScreenPointsAreFractionsOfTheScreenInCanvasUnits) {
    // Half the pixels: the canvas keeps its 1080 x 1920 units at scale 0.5.
    engine::Screen::SetSize(540, 960);
    // Recomputes the canvas for the new screen size before it is measured.
    canvas->Refresh();
    ExpectNear(CanvasPositioningExtensions::ScreenToCanvasPosition(canvas, {540, 960, 0}),
               {540, 960, 0});
    // 135 of 540 pixels is a quarter, so x is -0.25 * 1080 = -270; 480 of 960 is the middle, so y
    // is 0.
    ExpectNear(CanvasPositioningExtensions::ScreenToCanvasPosition(canvas, {135, 480, 0}),
               {-270, 0, 0});
}

TEST_F(CanvasPositionTest, WorldPointsGoThroughTheMainOrTheGivenCamera) {
    MakeCamera("Main", true);
    const float aspect = 1080.0f / 1920.0f;
    ExpectNear(CanvasPositioningExtensions::WorldToCanvasPosition(canvas, {0, 0, 10}), {0, 0, 0});
    ExpectNear(CanvasPositioningExtensions::WorldToCanvasPosition(canvas, {0, HalfHeight(10), 10}),
               {0, 960, 0});
    // The x is half the view's width at depth 4, the right edge, hence 540. The y is halfway down
    // from the centre, hence -480.
    ExpectNear(CanvasPositioningExtensions::WorldToCanvasPosition(
                   canvas, {HalfHeight(4) * aspect, -HalfHeight(4) * 0.5f, 4}),
               {540, -480, 0});

    // A camera turned to +x, given explicitly, wins over the main one.
    engine::Camera* side = MakeCamera("Side", false);
    // A yaw of 90 degrees turns +z to +x, so the point lies straight ahead of this camera. For the
    // main camera it has depth 0, so the centre can only come from the side camera.
    side->GetTransform()->SetEulerAngles({0, 90, 0});
    ExpectNear(CanvasPositioningExtensions::WorldToCanvasPosition(canvas, {10, 0, 0}, side),
               {0, 0, 0});
}

TEST_F(CanvasPositionTest, NormalisingTakesACameraViewportPointToTheWholeScreen) {
    // The main camera draws into the right half of the screen.
    engine::Camera* camera = MakeCamera("Main", true);
    camera->SetViewport({0.5f, 0.0f, 0.5f, 1.0f});
    {
        SCOPED_TRACE("the centre of its own viewport");
        ExpectNear(CanvasPositioningExtensions::WorldToCanvasPosition(canvas, {0, 0, 10}),
                   {0, 0, 0});
    }
    SCOPED_TRACE("the centre of the right half of the screen");
    // The null camera falls back to the main one, and the last argument asks for whole-screen
    // fractions: 0.5 + 0.5 * 0.5 = 0.75, and 0.25 * 1080 = 270.
    ExpectNear(
        CanvasPositioningExtensions::WorldToCanvasPosition(canvas, {0, 0, 10}, nullptr, true),
        {270, 0, 0});
}

TEST_F(CanvasPositionTest, ACanvasAndACameraAreNeeded) {
    // Must run before the main camera is made below. Once that exists, the null canvas is the only
    // reason left for the last call to throw.
    EXPECT_THROW(CanvasPositioningExtensions::WorldToCanvasPosition(canvas, {0, 0, 10}),
                 engine::ArgumentError)
        << "no main camera";
    EXPECT_THROW(CanvasPositioningExtensions::ViewportToCanvasPosition(nullptr, {0, 0, 0}),
                 engine::ArgumentError);
    EXPECT_THROW(CanvasPositioningExtensions::ScreenToCanvasPosition(nullptr, {0, 0, 0}),
                 engine::ArgumentError);
    MakeCamera("Main", true);
    EXPECT_THROW(CanvasPositioningExtensions::WorldToCanvasPosition(nullptr, {0, 0, 10}),
                 engine::ArgumentError);
}

TEST_F(CanvasPositionTest, WorldToViewportInvertsTheScreenPointRay) {
    engine::Camera* camera = MakeCamera("Cam", false);
    camera->GetTransform()->SetPosition({1, 2, 3});
    camera->GetTransform()->SetEulerAngles({10, 30, 0});
    // Offset and size differ on both axes, so mixing up x and y or leaving out the offset would
    // show.
    camera->SetViewport({0.25f, 0.1f, 0.5f, 0.8f});
    // The viewport covers pixels 270 to 810 across and 192 to 1728 up: these are its centre, two
    // opposite corners and an off-centre point.
    const glm::vec2 pixels[] = {{540, 960}, {270, 192}, {810, 1728}, {300, 1500}};
    for (glm::vec2 p : pixels) {
        SCOPED_TRACE(::testing::PrintToString(p.x) + "," + ::testing::PrintToString(p.y));
        const engine::Ray ray = camera->ScreenPointToRay(p);
        // Off the centre, 7 units along the ray are less than 7 units of depth, so the expected z
        // is measured along the forward axis from the camera's position.
        const glm::vec3 point = ray.origin + ray.direction * 7.0f;
        const glm::vec3 forward = camera->GetTransform()->Forward();
        // Pixels become screen fractions, then fractions of the viewport. Pixel x 270 gives (0.25
        // - 0.25) / 0.5 = 0, and 810 gives (0.75 - 0.25) / 0.5 = 1.
        const glm::vec2 expected =
            (p / glm::vec2(1080, 1920) - glm::vec2(0.25f, 0.1f)) / glm::vec2(0.5f, 0.8f);
        ExpectNear(camera->WorldToViewportPoint(point),
                   {expected, glm::dot(point - glm::vec3(1, 2, 3), forward)}, 1e-4f);
    }
    const glm::vec3 behind = glm::vec3(1, 2, 3) - camera->GetTransform()->Forward() * 4.0f;
    // Depth keeps its sign, which is how a caller can tell a point behind the camera from one in
    // front.
    EXPECT_NEAR(camera->WorldToViewportPoint(behind).z, -4.0f, 1e-4f);
}

}  // namespace
}  // namespace utiltest
