/*
 * Sets the frame rate on creation, then readies the menus and shows the home screen from a task.
 */
#include "game/app/WeaponSceneManager.h"

#include "engine/core/Application.h"
#include "engine/tasks/Awaiters.h"
#include "framework/ui/UIManager.h"
#include "game/screens/UIScreenHome.h"

void WeaponSceneManager::OnCreate() {
    engine::Application::SetTargetFrameRate(kTargetFrameRate);
}

void WeaponSceneManager::OnStart() {
    engine::StartTask(StartAsync(), this);
}

engine::Task<> WeaponSceneManager::StartAsync() {
    UIManager::Instance().OnInit();
    // Scaled time: this wait would not end at time scale 0.
    co_await engine::Delay(kHomeScreenDelayMs);
    UIManager::Instance().ShowScreen<UIScreenHome>();
}
