/*
 * Prepares the saved data on creation, then on start runs the tutorial if that data does not mark
 * it completed.
 */
#include "game/app/SystemManager.h"

#include "engine/core/Application.h"
#include "framework/data/DataManager.h"
#include "game/app/GameManager.h"
#include "game/app/TutorialManager.h"

void SystemManager::OnCreate() {
    DataManager::Instance().InitData();
    // Resolved now, before any scene asks for the mode.
    GameManager::Instance();
    engine::Application::SetRunInBackground(true);
}

void SystemManager::OnStart() {
    // OnStart returns without waiting for the tutorial to finish.
    engine::StartTask(StartAsync(), this);
}

engine::Task<> SystemManager::StartAsync() {
    if (!DataManager::Instance().GetIsCompletedTutorial()) {
        co_await TutorialManager::Instance().StartTutorial();
    }
}
