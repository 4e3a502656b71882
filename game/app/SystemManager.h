#pragma once
// SystemManager: loads the player's record when the persistent "Systems" object is created, and
// starts the tutorial on a first run. Its creation handler replaces the singleton base's, so it
// registers only when something reads its accessor (nothing does).

#include "engine/tasks/Task.h"
#include "framework/singletons/MonoSingleton.h"

class SystemManager : public MonoSingleton<SystemManager> {
public:
    ENGINE_TYPE_NAME("SystemManager")

protected:
    // DataManager::InitData (the record is loaded, or created and saved), then GameManager's
    // accessor is resolved and the application keeps running in the background.
    void OnCreate() override;
    // Starts StartAsync; the engine does not wait for it.
    void OnStart() override;

private:
    // When the record says the tutorial is not completed, runs it to its end; else nothing.
    engine::Task<> StartAsync();
};
