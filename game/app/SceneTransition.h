#pragma once
// SceneTransition: the one way the game loads a scene behind the loading cover. It lives on the
// persistent "Systems" object. Both overloads load in single mode:
//  1. the cover shows at once and catches touches;
//  2. the asynchronous load starts, and is checked each frame until it is done;
//  3. the cover comes down in the frame in which the new scene is active, then OnCompleted runs.
// A scene that is not in the build is reported by the scene manager; the cover then stays up and
// OnCompleted never runs. Callers start the task and do not wait for it.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/singletons/MonoSingleton.h"

class SceneTransition : public MonoSingleton<SceneTransition> {
public:
    ENGINE_TYPE_NAME("SceneTransition")

    // Editor data: the full-screen loading cover.
    engine::Ref<engine::CanvasGroup> loadingScreen;

    // Loads the scene at that build index; OnCompleted (optional) runs once the cover is down.
    engine::Task<> Transition(int sceneIndex, std::function<void()> OnCompleted = nullptr);
    // Loads the scene with that name; OnCompleted (optional) runs once the cover is down.
    engine::Task<> Transition(std::string sceneName, std::function<void()> OnCompleted = nullptr);

private:
    using LoadStarter = std::function<std::shared_ptr<engine::AsyncOperation>()>;
    engine::Task<> Run(LoadStarter startLoad, std::function<void()> onCompleted);
};
