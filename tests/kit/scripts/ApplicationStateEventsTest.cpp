// The scene-change and quit actions of the kit's buttons.

#include "kit/scripts/ApplicationStateEvents.h"

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "tests/engine/core/RuntimeFixture.h"

namespace kittest {
namespace {

using Torvane::Scripts::ApplicationStateEvents;

// Calls the button actions directly and reads the outcome from the scene manager and the
// application. Each scene's builder logs its name and creates a new component, so a load shows up
// in the log and the test goes on with the component of the current scene.
class ApplicationStateEventsTest : public enginetest::RuntimeTest {
protected:
    ApplicationStateEventsTest() {
        engine::SceneManager::Get().SetBuildList({
            {"Menu", [this](engine::Scene&) { Build("Menu"); }},
            {"Level", [this](engine::Scene&) { Build("Level"); }},
        });
        engine::SceneManager::Get().LoadScene("Menu");
    }
    void Build(const std::string& scene) {
        built.push_back(scene);
        // Replaced on each build, so the restart and the close are called on the Level scene's
        // component and not on the one made for Menu.
        events = engine::GameObject::Create("Events")->AddComponent<ApplicationStateEvents>();
    }

    std::vector<std::string> built;
    ApplicationStateEvents* events = nullptr;
};

TEST_F(ApplicationStateEventsTest, TheActionsChangeRestartAndQuit) {
    events->ChangeScene("Level");
    EXPECT_EQ(engine::SceneManager::Get().GetActiveScene()->GetName(), "Level");
    events->RestartScene();
    // The second Level proves that a restart builds the scene again.
    EXPECT_EQ(built, (std::vector<std::string>{"Menu", "Level", "Level"}));
    EXPECT_EQ(engine::SceneManager::Get().GetSceneCount(), 1);
    EXPECT_FALSE(engine::Application::IsQuitRequested());
    events->Close();
    EXPECT_TRUE(engine::Application::IsQuitRequested());
}

}  // namespace
}  // namespace kittest
