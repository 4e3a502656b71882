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
#include "tests/engine/core/RuntimeFixture.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using app::window::BuildSceneDrawList;
using app::window::BuildUiDrawList;
using app::window::MeshDrawOrder;
using app::window::UiDraw;

class SceneDrawListTest : public enginetest::RuntimeTest {
protected:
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
    engine::MeshRenderer* MakeShape(engine::PrimitiveMesh mesh, glm::vec4 color) {
        auto material = std::make_shared<engine::Material>("m");
        material->SetColor("_Color", color);
        return engine::GameObject::Create("Shape")->AddComponent<engine::MeshRenderer>(mesh,
                                                                                       material);
    }
};

TEST_F(SceneDrawListTest, CamerasInDepthOrderWithTheirFieldOfView) {
    MakeCamera("Scope", 30.0f, 2.0f, false);
    engine::Camera* main = MakeCamera("Main", 60.0f, 0.0f, true);
    main->SetViewport({0.0f, 0.5f, 1.0f, 0.5f});
    main->GetTransform()->SetPosition({0.0f, 1.6f, -14.0f});
    const auto list = BuildSceneDrawList({1080, 1920});
    ASSERT_EQ(list.cameras.size(), 2u);
    EXPECT_EQ(list.mainCamera, 0);
    EXPECT_EQ(list.cameras[0].viewport, glm::ivec4(0, 960, 1080, 960));
    // The vertical field of view sets the projection's y scale: 1 / tan(fov / 2).
    EXPECT_NEAR(list.cameras[0].projection[1][1], 1.0f / std::tan(glm::radians(30.0f)), 1e-4f);
    EXPECT_NEAR(list.cameras[1].projection[1][1], 1.0f / std::tan(glm::radians(15.0f)), 1e-4f);
    // A point straight ahead of the camera lands in the middle of its view, in front of it.
    const glm::vec4 ahead =
        list.cameras[0].projection * list.cameras[0].view * glm::vec4(0.0f, 1.6f, -4.0f, 1.0f);
    EXPECT_NEAR(ahead.x / ahead.w, 0.0f, 1e-5f);
    EXPECT_NEAR(ahead.y / ahead.w, 0.0f, 1e-5f);
    EXPECT_GT(ahead.w, 0.0f);
    EXPECT_LT(ahead.z / ahead.w, 1.0f);
}

TEST_F(SceneDrawListTest, ShapesWithTheirColoursOnlyWhenShown) {
    engine::MeshRenderer* red = MakeShape(engine::PrimitiveMesh::Sphere, {1, 0, 0, 1});
    red->GetTransform()->SetPosition({1.0f, 2.0f, 3.0f});
    engine::MeshRenderer* blocked = MakeShape(engine::PrimitiveMesh::Cube, {0, 1, 0, 1});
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
    EXPECT_EQ(glm::vec3(list.meshes[0].model[3]), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(list.meshes[1].color, glm::vec4(0, 0, 1, 1)) << "the property block wins";
    EXPECT_EQ(list.meshes[2].color, glm::vec4(1.0f)) << "no material draws white";
}

TEST(MeshDrawOrder, OpaqueFirstThenSeeThroughFarthestFirst) {
    app::window::CameraView camera;
    camera.view = glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, 5.0f});  // the camera at z = -5
    const auto at = [](float z, float alpha) {
        app::window::MeshDraw mesh;
        mesh.model = glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, z});
        mesh.color.a = alpha;
        return mesh;
    };
    // A rain sheet close by, a solid tree behind it, a fog bank far off, a solid floor.
    const std::vector<app::window::MeshDraw> meshes = {at(6, 0.5f), at(20, 1), at(40, 0.3f),
                                                       at(0, 1)};
    EXPECT_EQ(MeshDrawOrder(meshes, camera), (std::vector<size_t>{1, 3, 2, 0}));
}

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
    EXPECT_EQ(list.lightColor, glm::vec3(2.0f, 1.0f, 0.5f));
    EXPECT_NEAR(list.lightDirection.y, -1.0f, 1e-5f);
    ASSERT_TRUE(list.sky.has_value());
    EXPECT_FLOAT_EQ(list.sky->rotationDegrees, 120.0f);
    EXPECT_EQ(list.sky->tint, glm::vec4(0.2f, 0.4f, 0.8f, 1.0f));
}

class UiDrawListTest : public uitest::UiTest {};

TEST_F(UiDrawListTest, WidgetsInDrawingOrderWithTheirAlphaAndFill) {
    engine::GameObject* panel = Widget("Panel", {0, 0}, {400, 400});
    panel->AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
    engine::GameObject* bar = Widget("Bar", {0, 0}, {200, 20}, panel);
    bar->GetComponent<engine::Image>()->SetFillMethod(engine::FillMethod::Horizontal);
    bar->GetComponent<engine::Image>()->SetFillAmount(0.25f);
    engine::GameObject* text = Child("Text", panel);
    auto* label = text->AddComponent<engine::Label>();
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

TEST_F(UiDrawListTest, CanvasesInSortOrderAndScrollViewsClip) {
    canvas->sortOrder = 5;
    Widget("OnTop", {0, 0}, {50, 50});
    engine::GameObject* lower = engine::GameObject::Create("Lower");
    lower->AddComponent<engine::Canvas>();
    engine::GameObject* view = Widget("View", {0, 0}, {300, 300});
    view->GetTransform()->SetParent(lower->GetTransform(), false);
    view->AddComponent<engine::ScrollView>();
    Widget("Cell", {0, 200}, {100, 100}, view);
    Step();

    const std::vector<UiDraw> list = BuildUiDrawList(nullptr);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_FALSE(list[0].clip.has_value()) << "the view itself is not clipped";
    ASSERT_TRUE(list[1].clip.has_value());
    EXPECT_EQ(*list[1].clip, glm::vec4(390, 810, 690, 1110));
    EXPECT_EQ(list[2].max - list[2].min, glm::vec2(50, 50)) << "the higher sort order is last";
}

}  // namespace
