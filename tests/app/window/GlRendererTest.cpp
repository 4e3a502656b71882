// The renderer's own drawing, checked in the pixels of SDL's offscreen window: faces culled the
// right way round (mirrored placements too), the meshes of a shape drawn as one batch, and the
// sky turned by its rotation. Skipped where no OpenGL 3.3 context can be made.

#include "app/window/GlRenderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include <stb/stb_image_write.h>
#include <glm/gtc/matrix_transform.hpp>

#include "app/window/Primitives.h"
#include "app/window/SkyDome.h"
#include "app/window/WindowFrontEnd.h"
#include "engine/render/Screen.h"

namespace {

using app::window::CameraView;
using app::window::MeshDraw;
using app::window::SceneDrawList;

constexpr glm::ivec2 kScreen{540, 960};

class GlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        app::window::WindowSettings settings;
        std::string error;
        window = app::window::WindowFrontEnd::Open(settings, error);
        if (window == nullptr) {
            GTEST_SKIP() << "no OpenGL 3.3 context on this machine: " << error;
        }
        renderer = std::make_unique<app::window::GlRenderer>("", "");
    }
    void TearDown() override {
        renderer.reset();
        window.reset();
        engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    }

    // A camera at the origin looking along `forward`, over the whole screen.
    static CameraView Looking(glm::vec3 forward) {
        CameraView camera;
        camera.view = glm::lookAtLH(glm::vec3(0.0f), forward, glm::vec3(0.0f, 1.0f, 0.0f));
        camera.projection = glm::perspectiveLH_NO(
            glm::radians(60.0f), static_cast<float>(kScreen.x) / kScreen.y, 0.3f, 100.0f);
        camera.viewport = {0, 0, kScreen.x, kScreen.y};
        return camera;
    }
    static MeshDraw Shape(engine::PrimitiveMesh mesh, glm::vec3 at, glm::vec3 scale) {
        MeshDraw draw;
        draw.mesh = mesh;
        draw.model = glm::scale(glm::translate(glm::mat4(1.0f), at), scale);
        draw.color = {0.8f, 0.8f, 0.8f, 1.0f};
        return draw;
    }
    // The pixel at `at` (screen pixels from the lower left) of the frame just drawn.
    static glm::ivec3 Pixel(glm::ivec2 at) {
        const std::vector<uint8_t> pixels = app::window::GlRenderer::ReadPixels(kScreen);
        const size_t i = (static_cast<size_t>(kScreen.y - 1 - at.y) * kScreen.x + at.x) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    // Where a point of the world falls on the screen.
    static glm::ivec2 OnScreen(const CameraView& camera, glm::vec3 point) {
        const glm::vec4 clip = camera.projection * camera.view * glm::vec4(point, 1.0f);
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        return glm::ivec2((ndc * 0.5f + 0.5f) * glm::vec2(kScreen));
    }

    std::unique_ptr<app::window::WindowFrontEnd> window;
    std::unique_ptr<app::window::GlRenderer> renderer;
};

// Lit from behind the camera, the faces turned towards it are bright and the far faces dark: a
// shape culled the wrong way round would show its dark inside.
TEST_F(GlRendererTest, TheFacesTowardsTheCameraAreDrawnAndOneShapeIsOneDraw) {
    SceneDrawList scene;
    scene.cameras = {Looking({0.0f, 0.0f, 1.0f})};
    scene.lightDirection = {0.0f, 0.0f, 1.0f};
    scene.lightColor = glm::vec3(1.0f);
    using engine::PrimitiveMesh;
    scene.meshes = {Shape(PrimitiveMesh::Cube, {-1.2f, 1.0f, 6.0f}, glm::vec3(0.8f)),
                    Shape(PrimitiveMesh::Cube, {1.2f, 1.0f, 6.0f}, {-0.8f, 0.8f, 0.8f}),
                    Shape(PrimitiveMesh::Sphere, {-1.2f, -1.0f, 6.0f}, glm::vec3(0.8f)),
                    Shape(PrimitiveMesh::Capsule, {1.2f, -1.0f, 6.0f}, glm::vec3(0.5f)),
                    Shape(PrimitiveMesh::Cube, {0.0f, 2.5f, 6.0f}, glm::vec3(0.5f))};
    const engine::RenderStats stats = renderer->Draw(scene, {}, {}, kScreen);

    // The lit face: 0.8 x (ambient 0.35 x 0.55 + full light x 0.6); the far face gets a quarter
    // of the light.
    const int lit = static_cast<int>(std::lround(0.8f * (0.35f * 0.55f + 0.6f) * 255.0f));
    for (const MeshDraw& mesh : scene.meshes) {
        const glm::ivec3 pixel = Pixel(OnScreen(scene.cameras[0], glm::vec3(mesh.model[3])));
        EXPECT_NEAR(pixel.r, lit, 8)
            << "the shape at x " << mesh.model[3].x << ", y " << mesh.model[3].y;
    }
    // The two plain cubes are one draw; the mirrored one, the sphere and the capsule one each.
    EXPECT_EQ(stats.drawCalls, 4);
    int64_t triangles = 0;
    for (const MeshDraw& mesh : scene.meshes) {
        const int detail = app::window::DetailLevel(mesh, scene.cameras[0]);
        triangles +=
            static_cast<int64_t>(app::window::BuildPrimitive(mesh.mesh, detail).indices.size() / 3);
    }
    EXPECT_EQ(stats.triangles, triangles);
}

// A see-through shape in front blends over the one behind it, whichever was listed first.
TEST_F(GlRendererTest, SeeThroughShapesBlendOverWhatIsBehindThem) {
    SceneDrawList scene;
    scene.cameras = {Looking({0.0f, 0.0f, 1.0f})};
    scene.lightDirection = {0.0f, 0.0f, 1.0f};
    scene.lightColor = glm::vec3(1.0f);
    MeshDraw glass = Shape(engine::PrimitiveMesh::Cube, {0.0f, 0.0f, 4.0f}, glm::vec3(1.0f));
    glass.color = {0.0f, 0.0f, 1.0f, 0.5f};
    MeshDraw wall = Shape(engine::PrimitiveMesh::Cube, {0.0f, 0.0f, 8.0f}, {6.0f, 6.0f, 1.0f});
    wall.color = {1.0f, 0.0f, 0.0f, 1.0f};
    scene.meshes = {glass, wall};
    renderer->Draw(scene, {}, {}, kScreen);
    const glm::ivec3 centre = Pixel(kScreen / 2);
    EXPECT_GT(centre.r, 60);
    EXPECT_GT(centre.b, 60);
}

// "_Rotation" turns the sky's sun about the vertical: with 90 degrees it stands a quarter turn
// further round, where a camera turned with it finds it again.
TEST_F(GlRendererTest, TheSkysRotationTurnsTheSun) {
    const glm::vec3 sun = app::window::SunDirection();
    SceneDrawList scene;
    scene.sky = app::window::SkyDraw{};
    const auto brightness = [&](float rotation, glm::vec3 forward) {
        scene.sky->rotationDegrees = rotation;
        scene.cameras = {Looking(forward)};
        renderer->Draw(scene, {}, {}, kScreen);
        const glm::ivec3 pixel = Pixel(kScreen / 2);
        return pixel.r + pixel.g + pixel.b;
    };
    const glm::vec3 turned =
        glm::vec3(glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), {0.0f, 1.0f, 0.0f}) *
                  glm::vec4(sun, 0.0f));
    EXPECT_GT(brightness(0.0f, sun), 720);
    EXPECT_LT(brightness(90.0f, sun), 690);
    EXPECT_GT(brightness(90.0f, turned), 720);
}

// A sprite's PNG textures its image the right way up; the debug GUI's labels are drawn in the
// font, from the screen's upper-left corner.
TEST_F(GlRendererTest, SpritesAreTexturedAndGuiLabelsWritten) {
    const std::filesystem::path sprites =
        std::filesystem::path(::testing::TempDir()) / "wingshot-gl-sprites";
    std::filesystem::create_directories(sprites);
    // Two rows: red over blue.
    const uint8_t pixels[] = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    ASSERT_NE(stbi_write_png((sprites / "flag.png").c_str(), 2, 2, 4, pixels, 8), 0);
    renderer = std::make_unique<app::window::GlRenderer>(sprites, WINGSHOT_FONT);

    app::window::UiDraw flag;
    flag.min = {100.0f, 100.0f};
    flag.max = {300.0f, 500.0f};
    flag.sprite = "flag";
    app::window::UiDraw plain = flag;
    plain.sprite = "no such sprite";
    plain.min.x = 340.0f;
    plain.max.x = 440.0f;
    plain.color = {0.0f, 1.0f, 0.0f, 1.0f};
    engine::GuiLabel fps;
    fps.rect = {10.0f, 10.0f, 200.0f, 40.0f};
    fps.text = "FPS 60";
    fps.style.fontSize = 32;
    renderer->Draw(SceneDrawList{}, {flag, plain}, {fps}, kScreen);

    EXPECT_EQ(Pixel({200, 450}), glm::ivec3(255, 0, 0)) << "the image's top row at the top";
    EXPECT_EQ(Pixel({200, 150}), glm::ivec3(0, 0, 255));
    EXPECT_EQ(Pixel({390, 300}), glm::ivec3(0, 255, 0)) << "no file: a plain rectangle";
    const std::vector<uint8_t> frame = app::window::GlRenderer::ReadPixels(kScreen);
    int written = 0;
    for (int y = 10; y < 50; ++y) {  // rows from the top, as the GUI measures
        for (int x = 10; x < 210; ++x) {
            written += frame[(static_cast<size_t>(y) * kScreen.x + x) * 4] > 200 ? 1 : 0;
        }
    }
    EXPECT_GT(written, 100) << "the label's letters";
    std::filesystem::remove_all(sprites);
}

}  // namespace
