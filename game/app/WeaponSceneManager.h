#pragma once
// WeaponSceneManager: starts the home scene ("SimulationScene"), at launch and on every return
// from a hunt. Its creation handler replaces the singleton base's, so it registers only when
// something reads its accessor (nothing does).

#include "engine/tasks/Task.h"
#include "framework/singletons/MonoSingleton.h"

class WeaponSceneManager : public MonoSingleton<WeaponSceneManager> {
public:
    ENGINE_TYPE_NAME("WeaponSceneManager")

    // Frames per second the home scene asks for.
    static constexpr int kTargetFrameRate = 60;
    // Scaled milliseconds between the menus' initialisation and the home screen.
    static constexpr int kHomeScreenDelayMs = 100;

protected:
    // Sets the target frame rate.
    void OnCreate() override;
    // Starts StartAsync; the engine does not wait for it.
    void OnStart() override;

private:
    // Initialises the menu manager, waits 100 ms of scaled time, then shows the home screen.
    engine::Task<> StartAsync();
};
