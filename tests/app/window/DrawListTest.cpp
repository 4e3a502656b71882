/*
 * Builds small scenes and canvases, turns them into draw lists and compares those with values
 * worked out by hand. The scene tests cover cameras, shapes, light and sky; the plan tests hand
 * mesh entries straight to the sorting and batching step, with no engine objects; the UI tests
 * cover order, alpha, fill and clipping. A list is a snapshot, so each test sets its state up
 * first and builds afterwards. Sizes are checked with ASSERT before entries are indexed, because a
 * short list would otherwise be read past its end.
 */
#include "app/window/DrawList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "tests/engine/core/RuntimeFixture.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using app::window::BuildSceneDrawList;
using app::window::BuildUiDrawList;
using app::window::PlanMeshDraws;
using app::window::UiDraw;

// The helpers create live engine objects that BuildSceneDrawList finds by itself: the tests pass
// it only the screen size, never the cameras or shapes.
class SceneDrawListTest : public enginetest::RuntimeTest {
protected:
    // The main flag sets only the tag, not the depth, so a test can choose the main camera and the
    // drawing order independently.
    engine::Camera* MakeCamera(const std::string& name, float fov, float depth, bool main) {
        engine::GameObject* go = engine::GameObject::Create(name);
        if (main) {
            go->SetTag(engine::Camera::kMainCameraTag);
        }
        auto* camera = go->AddComponent<engine::Camera>();
        camera->SetFieldOfView(fov);
        camera->SetDepth(depth);
        return camera;
    }
    // Each call makes its own material, so colouring one shape can't change another. The renderer
    // comes back so that a test can move it, disable it or reach its object.
    engine::MeshRenderer* MakeShape(engine::PrimitiveMesh mesh, glm::vec4 color) {
        auto material = std::make_shared<engine::Material>("m");
        material->SetColor("_Color", color);
        return engine::GameObject::Create("Shape")->AddComponent<engine::MeshRenderer>(mesh,
                                                                                       material);
    }
};

// The deeper camera is created first, so a list that merely kept creation order would fail. The
// main camera's index is 0 because its depth of 0 sorts before the scope's 2.
TEST_F(SceneDrawListTest, CamerasInDepthOrderWithTheirFieldOfView) {
    MakeCamera("Scope", 30.0f, 2.0f, false);
    engine::Camera* main = MakeCamera("Main", 60.0f, 0.0f, true);
    // The viewport is given in fractions of the screen and comes out in pixels: on 1080 by 1920, a
    // y and a height of 0.5 both become 960.
    main->SetViewport({0.0f, 0.5f, 1.0f, 0.5f});
    main->GetTransform()->SetPosition({0.0f, 1.6f, -14.0f});
    const auto list = BuildSceneDrawList({1080, 1920});
    ASSERT_EQ(list.cameras.size(), 2u);
    EXPECT_EQ(list.mainCamera, 0);
    EXPECT_EQ(list.cameras[0].viewport, glm::ivec4(0, 960, 1080, 960));
    // The vertical field of view sets the projection's y scale: 1 / tan(fov / 2).
    EXPECT_NEAR(list.cameras[0].projection[1][1], 1.0f / std::tan(glm::radians(30.0f)), 1e-4f);
    // The scope's 30 degrees halve to 15, giving about 3.73 against the main camera's 1.73. The
    // main camera's half-height viewport leaves its y scale alone.
    EXPECT_NEAR(list.cameras[1].projection[1][1], 1.0f / std::tan(glm::radians(15.0f)), 1e-4f);
    // A point straight ahead of the camera lands in the middle of its view, in front of it.
    const glm::vec4 ahead =
        list.cameras[0].projection * list.cameras[0].view * glm::vec4(0.0f, 1.6f, -4.0f, 1.0f);
    // The point is 10 units ahead of the camera at z -14. Dividing by w gives normalised
    // coordinates, where the centre of the view is 0, 0; a positive w means the point is in front,
    // and a depth below 1 means it is nearer than the far plane.
    EXPECT_NEAR(ahead.x / ahead.w, 0.0f, 1e-5f);
    EXPECT_NEAR(ahead.y / ahead.w, 0.0f, 1e-5f);
    EXPECT_GT(ahead.w, 0.0f);
    EXPECT_LT(ahead.z / ahead.w, 1.0f);
}

// Five renderers are made and three are listed, in creation order: a disabled component and an
// inactive object each drop out.
TEST_F(SceneDrawListTest, ShapesWithTheirColoursOnlyWhenShown) {
    engine::MeshRenderer* red = MakeShape(engine::PrimitiveMesh::Sphere, {1, 0, 0, 1});
    red->GetTransform()->SetPosition({1.0f, 2.0f, 3.0f});
    engine::MeshRenderer* blocked = MakeShape(engine::PrimitiveMesh::Cube, {0, 1, 0, 1});
    // The block overrides the colour for this renderer alone; its material stays green, so blue in
    // the list can only have come from the block.
    engine::MaterialPropertyBlock block;
    block.SetColor("_Color", {0, 0, 1, 1});
    blocked->SetPropertyBlock(block);
    MakeShape(engine::PrimitiveMesh::Cube, {1, 1, 1, 1})->SetEnabled(false);
    MakeShape(engine::PrimitiveMesh::Cube, {1, 1, 1, 1})->GetGameObject()->SetActive(false);
    engine::GameObject::Create("Plain")->AddComponent<engine::MeshRenderer>(
        engine::PrimitiveMesh::Quad);

    const auto list = BuildSceneDrawList({1080, 1920});
    ASSERT_EQ(list.meshes.size(), 3u);
    EXPECT_EQ(list.meshes[0].mesh, engine::PrimitiveMesh::Sphere);
    EXPECT_EQ(list.meshes[0].color, glm::vec4(1, 0, 0, 1));
    // Column 3 of a glm matrix holds the translation, so this reads back the position set above.
    EXPECT_EQ(glm::vec3(list.meshes[0].model[3]), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(list.meshes[1].color, glm::vec4(0, 0, 1, 1)) << "the property block wins";
    EXPECT_EQ(list.meshes[2].color, glm::vec4(1.0f)) << "no material draws white";
}

// Scale is applied before translation, so the shape grows about its own centre and stays at the
// given point. An alpha below 1 makes the entry see-through, and a negative scale on one axis
// mirrors it.
app::window::MeshDraw At(engine::PrimitiveMesh shape, glm::vec3 at, float alpha = 1.0f,
                         glm::vec3 scale = glm::vec3(1.0f)) {
    app::window::MeshDraw mesh;
    mesh.mesh = shape;
    mesh.model = glm::scale(glm::translate(glm::mat4(1.0f), at), scale);
    mesh.color.a = alpha;
    return mesh;
}

// A camera at the origin looking along +z with a 60-degree view, 1920 pixels high.
app::window::CameraView Eye() {
    // The view matrix keeps its default. The left-handed projection is what makes +z the forward
    // direction, so a mesh's z is its distance ahead.
    app::window::CameraView camera;
    camera.projection = glm::perspectiveLH_NO(glm::radians(60.0f), 1080.0f / 1920.0f, 0.3f, 500.0f);
    camera.viewport = {0, 0, 1080, 1920};
    return camera;
}

// Shape comes before distance for opaque meshes: the ball at z 3 is the nearest, yet it follows
// the cubes at 5, 20 and 8. See-through meshes go strictly by distance, 40, 10, 7, 6, since
// blending needs the farther ones drawn first. The ball at 10 therefore keeps the quad at 40 out
// of the batch with the other two.
TEST(MeshDrawPlan, OpaqueBatchedNearestFirstThenSeeThroughFarthestFirst) {
    using engine::PrimitiveMesh;
    // A rain sheet close by, a solid crate behind it, a fog bank far off, a solid crate in front,
    // a ball, a see-through ball, a mirrored crate and a second rain sheet.
    const std::vector<app::window::MeshDraw> meshes = {
        At(PrimitiveMesh::Quad, {0, 0, 6}, 0.5f),
        At(PrimitiveMesh::Cube, {0, 0, 20}),
        At(PrimitiveMesh::Quad, {0, 0, 40}, 0.3f),
        At(PrimitiveMesh::Cube, {0, 0, 5}),
        At(PrimitiveMesh::Sphere, {0, 0, 3}),
        At(PrimitiveMesh::Sphere, {0, 0, 10}, 0.5f),
        At(PrimitiveMesh::Cube, {0, 0, 8}, 1, {-1, 1, 1}),
        At(PrimitiveMesh::Quad, {0, 0, 7}, 0.5f)};
    const app::window::MeshDrawPlan plan = PlanMeshDraws(meshes, Eye());
    EXPECT_EQ(plan.order, (std::vector<size_t>{3, 1, 6, 4, 2, 5, 7, 0}));
    struct Expected {
        PrimitiveMesh mesh;
        // Mirroring reverses the winding of the triangles, so the mirrored crate gets a batch of
        // its own although its shape matches the one before.
        bool mirrored;
        bool seeThrough;
        // An index into the plan's order, not into the input meshes: the last batch, first 6 and
        // count 2, covers order entries 7 and 0, the two rain sheets.
        size_t first;
        size_t count;
    };
    const std::vector<Expected> expected = {
        {PrimitiveMesh::Cube, false, false, 0, 2},   {PrimitiveMesh::Cube, true, false, 2, 1},
        {PrimitiveMesh::Sphere, false, false, 3, 1}, {PrimitiveMesh::Quad, false, true, 4, 1},
        {PrimitiveMesh::Sphere, false, true, 5, 1},  {PrimitiveMesh::Quad, false, true, 6, 2}};
    ASSERT_EQ(plan.batches.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(plan.batches[i].mesh, expected[i].mesh) << i;
        EXPECT_EQ(plan.batches[i].mirrored, expected[i].mirrored) << i;
        EXPECT_EQ(plan.batches[i].seeThrough, expected[i].seeThrough) << i;
        EXPECT_EQ(plan.batches[i].first, expected[i].first) << i;
        EXPECT_EQ(plan.batches[i].count, expected[i].count) << i;
    }
}

// The same round shape near and far is drawn finer near, as two batches; shapes with no
// levels of detail stay at the finest.
TEST(MeshDrawPlan, RoundShapesCoarsenAsTheyShrinkOnTheScreen) {
    using engine::PrimitiveMesh;
    const app::window::CameraView camera = Eye();
    struct Case {
        PrimitiveMesh mesh;
        glm::vec3 at;
        float scale;
        // 0 is the finest level and higher numbers are coarser.
        int detail;
    };
    // At 1920 pixels high and 60 degrees, a unit ball at depth d is about 1663 / d pixels across.
    const Case cases[] = {{PrimitiveMesh::Sphere, {0, 0, 5}, 1.0f, 0},
                          {PrimitiveMesh::Sphere, {0, 0, 30}, 1.0f, 1},
                          {PrimitiveMesh::Sphere, {0, 0, 80}, 1.0f, 2},
                          {PrimitiveMesh::Sphere, {0, 0, 80}, 4.0f, 1},
                          {PrimitiveMesh::Sphere, {0, 0, 0.2f}, 1.0f, 0},
                          {PrimitiveMesh::Sphere, {0, 0, -30}, 1.0f, 0},
                          {PrimitiveMesh::Capsule, {0, 0, 40}, 1.0f, 1},
                          {PrimitiveMesh::Cylinder, {0, 0, 200}, 1.0f, 2},
                          {PrimitiveMesh::Cube, {0, 0, 200}, 1.0f, 0},
                          {PrimitiveMesh::Plane, {0, 0, 200}, 1.0f, 0}};
    // Worked through for the balls: 333 pixels at depth 5 gives level 0, 55 at 30 gives 1, and 21
    // at 80 gives 2, while a scale of 4 at 80 brings it back to 83 pixels and level 1. At depth
    // 0.2 the camera is inside the ball, and at -30 the ball is behind it; both must give the
    // finest level rather than a size from a tiny or negative depth.
    for (const Case& c : cases) {
        EXPECT_EQ(app::window::DetailLevel(At(c.mesh, c.at, 1.0f, glm::vec3(c.scale)), camera),
                  c.detail)
            << "shape " << static_cast<int>(c.mesh) << " at z " << c.at.z << " scaled " << c.scale;
    }
    // The two near balls are not neighbours in the input but share level 0, so they are brought
    // together in one batch; the ball at 80 needs level 2 and can't join them.
    const app::window::MeshDrawPlan plan =
        PlanMeshDraws({At(PrimitiveMesh::Sphere, {0, 0, 5}), At(PrimitiveMesh::Sphere, {1, 0, 80}),
                       At(PrimitiveMesh::Sphere, {-1, 0, 6})},
                      camera);
    ASSERT_EQ(plan.batches.size(), 2u);
    EXPECT_EQ(plan.batches[0].detail, 0);
    EXPECT_EQ(plan.batches[0].count, 2u);
    EXPECT_EQ(plan.batches[1].detail, 2);
}

// With no light the colour is black, and with no skybox the sky is empty; the same list is then
// rebuilt once both exist.
TEST_F(SceneDrawListTest, TheLightAndTheSky) {
    auto list = BuildSceneDrawList({1080, 1920});
    EXPECT_EQ(list.lightColor, glm::vec3(0.0f));
    EXPECT_FALSE(list.sky.has_value());

    engine::GameObject* sun = engine::GameObject::Create("Sun");
    auto* light = sun->AddComponent<engine::Light>();
    light->SetColor({1.0f, 0.5f, 0.25f, 1.0f});
    light->SetIntensity(2.0f);
    sun->GetTransform()->SetEulerAngles({90.0f, 0.0f, 0.0f});  // straight down
    auto sky = std::make_shared<engine::Material>("Sky");
    sky->SetColor("_Tint", {0.2f, 0.4f, 0.8f, 1.0f});
    sky->SetFloat("_Rotation", 120.0f);
    engine::RenderSettings::Get().SetSkybox(sky);

    list = BuildSceneDrawList({1080, 1920});
    // The colour arrives already multiplied by the intensity: (1, 0.5, 0.25) times 2. Components
    // may therefore exceed 1.
    EXPECT_EQ(list.lightColor, glm::vec3(2.0f, 1.0f, 0.5f));
    EXPECT_NEAR(list.lightDirection.y, -1.0f, 1e-5f);
    ASSERT_TRUE(list.sky.has_value());
    EXPECT_FLOAT_EQ(list.sky->rotationDegrees, 120.0f);
    EXPECT_EQ(list.sky->tint, glm::vec4(0.2f, 0.4f, 0.8f, 1.0f));
}

class UiDrawListTest : public uitest::UiTest {};

// A parent is listed before its children, and the panel's whole subtree before the next sibling.
// The inactive widget is left out, which makes four entries.
TEST_F(UiDrawListTest, WidgetsInDrawingOrderWithTheirAlphaAndFill) {
    engine::GameObject* panel = Widget("Panel", {0, 0}, {400, 400});
    // The group's alpha reaches the panel and everything below it, the text runs included; the
    // widget outside the panel keeps 1.
    panel->AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
    engine::GameObject* bar = Widget("Bar", {0, 0}, {200, 20}, panel);
    bar->GetComponent<engine::Image>()->SetFillMethod(engine::FillMethod::Horizontal);
    // The bar is 200 wide and centred on x 540, so it starts at 440; a quarter of it is 50, and
    // the drawn part ends at 490.
    bar->GetComponent<engine::Image>()->SetFillAmount(0.25f);
    engine::GameObject* text = Child("Text", panel);
    auto* label = text->AddComponent<engine::Label>();
    // The colour tag splits the label into two runs, a red "+" and a "5" in the label's own
    // colour, and the tag's text itself is not drawn.
    label->SetText("<color=#FF0000>+</color>5");
    label->SetFontSize(40.0f);
    Widget("Hidden", {0, 0}, {10, 10}, panel)->SetActive(false);
    Widget("Above", {0, 300}, {100, 100})->GetComponent<engine::Image>()->sprite = "star";
    Step();

    const std::vector<UiDraw> list = BuildUiDrawList(nullptr);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].min, glm::vec2(340, 760));
    EXPECT_EQ(list[0].max, glm::vec2(740, 1160));
    EXPECT_FLOAT_EQ(list[0].color.a, 0.5f) << "the group's alpha";
    EXPECT_EQ(list[1].min, glm::vec2(440, 950));
    EXPECT_EQ(list[1].max, glm::vec2(490, 970)) << "a quarter of the bar from the left";
    ASSERT_EQ(list[2].kind, UiDraw::Kind::Text);
    ASSERT_EQ(list[2].runs.size(), 2u);
    EXPECT_EQ(list[2].runs[0].text, "+");
    EXPECT_EQ(glm::vec3(list[2].runs[0].color), glm::vec3(1, 0, 0));
    EXPECT_FLOAT_EQ(list[2].runs[0].color.a, 0.5f);
    EXPECT_FLOAT_EQ(list[2].fontSize, 40.0f);
    EXPECT_EQ(list[3].sprite, "star");
    EXPECT_FLOAT_EQ(list[3].color.a, 1.0f);
}

// A panel faded out by its group draws nothing, not even the bar a slider without its own fill
// image is drawn with; a half-faded one shows that bar at half its alpha.
TEST_F(UiDrawListTest, WhatAGroupFadesOutIsLeftOut) {
    engine::GameObject* hidden = Child("Hidden");
    hidden->AddComponent<engine::CanvasGroup>()->SetAlpha(0.0f);
    Widget("Backdrop", {0, 0}, {1080, 1920}, hidden);
    Child("Title", hidden)->AddComponent<engine::Label>()->SetText("SETTINGS");
    engine::GameObject* faded = Child("Faded");
    faded->AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
    // Both panels get the same slider, so the group's alpha alone decides which one is drawn. The
    // expected 0.4 is the bar's own 0.8 times the group's 0.5.
    for (engine::GameObject* panel : {hidden, faded}) {
        Child("Volume", panel)->AddComponent<engine::Slider>()->SetValue(1.0f);
    }
    Step();

    const std::vector<UiDraw> list = BuildUiDrawList(nullptr);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_FLOAT_EQ(list[0].color.a, 0.4f) << "the slider's bar under the half-faded group";
}

TEST_F(UiDrawListTest, CanvasesInSortOrderAndScrollViewsClip) {
    // The fixture's canvas exists before the lower one, so its higher sort order is what must move
    // its widget to the end of the list.
    canvas->sortOrder = 5;
    Widget("OnTop", {0, 0}, {50, 50});
    engine::GameObject* lower = engine::GameObject::Create("Lower");
    lower->AddComponent<engine::Canvas>();
    engine::GameObject* view = Widget("View", {0, 0}, {300, 300});
    // The view changes canvas before its cell is made, and the cell, as its child, is drawn with
    // the lower canvas too.
    view->GetTransform()->SetParent(lower->GetTransform(), false);
    view->AddComponent<engine::ScrollView>();
    // The cell spans 150 to 250 from the centre while the view reaches only 150, so it lies wholly
    // outside. It is still listed: the clip rectangle is left to cut it away.
    Widget("Cell", {0, 200}, {100, 100}, view);
    Step();

    const std::vector<UiDraw> list = BuildUiDrawList(nullptr);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_FALSE(list[0].clip.has_value()) << "the view itself is not clipped";
    ASSERT_TRUE(list[1].clip.has_value());
    // The clip is min x, min y, max x, max y: the view's 300 by 300 around the centre at 540, 960.
    EXPECT_EQ(*list[1].clip, glm::vec4(390, 810, 690, 1110));
    EXPECT_EQ(list[2].max - list[2].min, glm::vec2(50, 50)) << "the higher sort order is last";
}

}  // namespace
