#pragma once
// A runtime for the game-state menu tests: the "menu_shown" trace collected, a way to release the
// "Toggle Pause" button, menus whose fields are set before their creation, and the kit's
// program-wide state reset afterwards.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/TraceBus.h"
#include "engine/input/Input.h"
#include "tests/engine/core/RuntimeFixture.h"
#include "tests/kit/scripts/KitStateReset.h"

namespace kittest {

class MenuTest : public enginetest::RuntimeTest {
protected:
    MenuTest() {
        traceId = engine::TraceBus::AddListener(
            [this](std::string_view event, const nlohmann::json& fields) {
                if (event == "menu_shown") {
                    shown.push_back(fields.at("name").get<std::string>());
                }
            });
    }
    ~MenuTest() override { engine::TraceBus::RemoveListener(traceId); }
    void TearDown() override {
        KitStateReset::Reset();
        enginetest::RuntimeTest::TearDown();
    }

    // A component on an object of its own, `configure` run before its creation.
    template <class T>
    T* Make(const std::string& name, const std::function<void(T&)>& configure) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetActive(false);
        T* component = go->AddComponent<T>();
        configure(*component);
        go->SetActive(true);
        return component;
    }
    // A hidden panel.
    static engine::GameObject* Panel(const std::string& name) {
        engine::GameObject* panel = engine::GameObject::Create(name);
        panel->SetActive(false);
        return panel;
    }
    // Presses "Toggle Pause" and lets it go: released in the second of the two frames.
    void ReleaseTogglePause() {
        engine::Input::Get().QueueKey(engine::KeyCode::Escape, true);
        Step();
        engine::Input::Get().QueueKey(engine::KeyCode::Escape, false);
        Step();
    }

    int traceId = 0;
    std::vector<std::string> shown;
};

}  // namespace kittest
