/*
 * Turns button events into single-mode scene loads or an application quit, and keeps no state of
 * its own between calls.
 */
#include "kit/scripts/ApplicationStateEvents.h"

#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace Torvane::Scripts {

void ApplicationStateEvents::ChangeScene(const std::string& sceneName) {
    engine::SceneManager::Get().LoadScene(sceneName, engine::LoadSceneMode::Single);
}

void ApplicationStateEvents::RestartScene() {
    engine::Scene* active = engine::SceneManager::Get().GetActiveScene();
    // With no active scene there is no name to load again, so the restart does nothing.
    if (active != nullptr) {
        // A copy: the load destroys the scene that owns the name.
        const std::string name = active->GetName();
        engine::SceneManager::Get().LoadScene(name, engine::LoadSceneMode::Single);
    }
}

void ApplicationStateEvents::Close() {
    engine::Application::Quit();
}

}  // namespace Torvane::Scripts
