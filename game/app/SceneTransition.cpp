/*
 * Runs a scene load behind the loading cover. Both overloads wrap their way of naming the scene in
 * a function, and one shared coroutine starts it, polls it and finishes.
 */
#include "game/app/SceneTransition.h"

#include <utility>

#include "engine/core/SceneManager.h"
#include "engine/tasks/Awaiters.h"
#include "framework/util/FrameworkUtility.h"

engine::Task<> SceneTransition::Transition(int sceneIndex, std::function<void()> OnCompleted) {
    return Run([sceneIndex] { return engine::SceneManager::Get().LoadSceneAsync(sceneIndex); },
               std::move(OnCompleted));
}

engine::Task<> SceneTransition::Transition(std::string sceneName,
                                           std::function<void()> OnCompleted) {
    // The lambda owns the name, because the coroutine calls it after this function's parameter has
    // been moved from.
    return Run([sceneName = std::move(
                    sceneName)] { return engine::SceneManager::Get().LoadSceneAsync(sceneName); },
               std::move(OnCompleted));
}

// Taken by value so that the coroutine frame keeps both alive while it is suspended.
engine::Task<> SceneTransition::Run(LoadStarter startLoad, std::function<void()> onCompleted) {
    FrameworkUtility::SetActive(loadingScreen.Get(), true, 0.0f);
    const std::shared_ptr<engine::AsyncOperation> operation = startLoad();
    if (operation == nullptr) {
        // The scene manager has reported the unknown scene; the cover stays up.
        co_return;
    }
    // A load that is already done skips the loop and finishes without waiting a frame.
    while (!operation->IsDone()) {
        co_await engine::NextFrame();
    }
    FrameworkUtility::SetActive(loadingScreen.Get(), false, 0.0f);
    if (onCompleted) {
        onCompleted();
    }
}
