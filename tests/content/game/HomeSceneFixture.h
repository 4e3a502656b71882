#pragma once
// Fixture for the tests of the home scene as the game builds it: the game launched to its home
// screen with the first-run overlay stopped before it covers the menus, objects found by the slash
// paths that scripts use, and clicks made as a finger makes them, through the UI hit test, so that
// a widget lying under another cannot be clicked either.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UIManager.h"
#include "game/app/TutorialManager.h"
#include "tests/content/game/GameFixture.h"

namespace contenttest {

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
        ASSERT_TRUE(TakesPressAtCentre(*widget)) << path << " does not take a press at its centre";
        Press(CentreOf(*widget));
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
