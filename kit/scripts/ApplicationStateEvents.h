#pragma once
// Scene-change and quit actions for buttons.

#include <string>

#include "engine/core/Component.h"

namespace Torvane::Scripts {

class ApplicationStateEvents : public engine::Component {
public:
    ENGINE_TYPE_NAME("Torvane.Scripts.ApplicationStateEvents")

    // Loads that scene (a build-list name) as a single scene.
    void ChangeScene(const std::string& sceneName);
    // Loads the active scene again by its name.
    void RestartScene();
    // Quits the application.
    void Close();
};

}  // namespace Torvane::Scripts
