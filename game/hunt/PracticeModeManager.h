#pragma once
// PracticeModeManager: the practice scene's manager. At its start it hands the first active
// SpawnZone of the loaded scenes to the spawner and starts the spawner's practice loop.

#include "framework/singletons/MonoSingleton.h"

class Duck;

class PracticeModeManager : public MonoSingleton<PracticeModeManager> {
public:
    ENGINE_TYPE_NAME("PracticeModeManager")

    // A normal duck that hangs still under this manager at local (0, 1.2, 0), turned 90 degrees
    // about y, recycled by the pool after 15 s. Raises what the pool raises, and
    // NullReferenceError when the copy has no Duck component.
    Duck* SpawnTutorialDuck();

protected:
    void OnStart() override;
};
