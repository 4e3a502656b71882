#pragma once
// Fixture for the tests of the home scene as the game builds it: the game launched to its home
// screen with the first-run overlay stopped before it covers the menus, objects found by the slash
// paths that scripts use, and clicks made as a finger makes them, through the UI hit test, so that
// a widget lying under another cannot be clicked either.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UIManager.h"
#include "game/app/TutorialManager.h"
#include "tests/content/game/GameFixture.h"

namespace contenttest {

// The object a field points at, or nullptr while it points at nothing.
template <class T>
engine::GameObject* ObjectOf(const engine::Ref<T>& field) {
    if constexpr (std::is_same_v<T, engine::GameObject>) {
        return field.Get();
    } else {
        return field ? field->GetGameObject() : nullptr;
    }
}

class HomeSceneTest : public GameTest {
protected:
    void SetUp() override { ToHome(); }

    // (Re)launches to the home screen, its show fade done.
    void ToHome() {
        LaunchToHome();
        TutorialManager::Instance().StopTutorial();
        Run(0.5);
    }

    // The object at a slash path from a root object, inactive ones included; nullptr when none.
    static engine::GameObject* At(std::string_view path) {
        const size_t slash = path.find('/');
        engine::GameObject* root =
            engine::GameObject::Find("/" + std::string(path.substr(0, slash)));
        if (root == nullptr || slash == std::string_view::npos) {
            return root;
        }
        engine::Transform* found = root->GetTransform()->Find(path.substr(slash + 1));
        return found == nullptr ? nullptr : found->GetGameObject();
    }
    template <class T>
    static T* ComponentAt(std::string_view path) {
        engine::GameObject* object = At(path);
        return object == nullptr ? nullptr : object->GetComponent<T>();
    }

    static glm::vec2 CentreOf(engine::GameObject& widget) {
        return engine::RectTransform::Of(widget).GetScreenRect().Center();
    }
    // Whether a press at the widget's centre reaches it (or a child of it) first.
    static bool TakesPressAtCentre(engine::GameObject& widget) {
        engine::GameObject* hit = engine::EventSystem::Get().RaycastUi(CentreOf(widget));
        return hit != nullptr &&
               (hit == &widget || hit->GetTransform()->IsChildOf(widget.GetTransform()));
    }

    // Presses at the centre of the widget and lets go the next frame. Fails the test when the
    // widget is missing or something else takes the press there.
    void Click(std::string_view path) {
        engine::GameObject* widget = At(path);
        ASSERT_NE(widget, nullptr) << path;
        Click(*widget);
    }
    void Click(engine::GameObject& widget) {
        ASSERT_TRUE(TakesPressAtCentre(widget))
            << widget.GetName() << " does not take a press at its centre";
        Press(CentreOf(widget));
        Release();
    }
    void Press(glm::vec2 at) {
        engine::Input::Get().QueueMouseMove(at.x, at.y);
        engine::Input::Get().QueueMouseButton(0, true);
        Step();
    }
    void MoveTo(glm::vec2 at) {
        engine::Input::Get().QueueMouseMove(at.x, at.y);
        Step();
    }
    void Release() {
        engine::Input::Get().QueueMouseButton(0, false);
        Step();
    }

    // Where a world point falls in the camera's view: x and y run from -1 to 1 across it (the
    // point is in view when both do and z, its depth along the camera's forward, is positive).
    static glm::vec3 ViewPoint(const engine::Camera& camera, glm::vec3 world) {
        const glm::vec3 local = camera.GetTransform()->InverseTransformPoint(world);
        const float tanY = std::tan(glm::radians(camera.GetFieldOfView()) / 2.0f);
        return {local.x / (local.z * tanY * camera.GetAspect()), local.y / (local.z * tanY),
                local.z};
    }
    // The view points of the corners of the boxes round every mesh drawn in `object` (a unit box
    // each; capsules and cylinders two units tall).
    static std::vector<glm::vec3> MeshCornersInView(const engine::Camera& camera,
                                                    const engine::GameObject& object) {
        std::vector<glm::vec3> corners;
        for (engine::MeshRenderer* mesh : object.GetComponentsInChildren<engine::MeshRenderer>()) {
            const bool tall = mesh->GetMesh() == engine::PrimitiveMesh::Capsule ||
                              mesh->GetMesh() == engine::PrimitiveMesh::Cylinder;
            const glm::vec3 half{0.5f, tall ? 1.0f : 0.5f, 0.5f};
            for (int i = 0; i < 8; ++i) {
                const glm::vec3 corner{i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y,
                                       i & 4 ? half.z : -half.z};
                corners.push_back(ViewPoint(camera, mesh->GetTransform()->TransformPoint(corner)));
            }
        }
        return corners;
    }
    // Checks that every corner is in view, and returns the width they span across it (0 to 2).
    static float SpanInView(const std::vector<glm::vec3>& corners) {
        EXPECT_FALSE(corners.empty());
        float left = 1.0f;
        float right = -1.0f;
        for (const glm::vec3& p : corners) {
            EXPECT_GT(p.z, 0.0f);
            EXPECT_LE(std::abs(p.x), 1.0f);
            EXPECT_LE(std::abs(p.y), 1.0f);
            left = std::min(left, p.x);
            right = std::max(right, p.x);
        }
        return right - left;
    }

    static UIManager& Menus() { return UIManager::Instance(); }
    static ScreenBase* Current() { return Menus().GetCurrentScreen(); }
    // Placements of the ad requests heard, in order.
    std::vector<std::string> AdPlacements() const {
        std::vector<std::string> placements;
        for (const Heard& h : All("ad_call")) {
            placements.push_back(h.fields.value("placement", ""));
        }
        return placements;
    }
    bool HeardToast(std::string_view text) const {
        return Find("toast", {{"text", std::string(text)}}) != nullptr;
    }
};

}  // namespace contenttest
