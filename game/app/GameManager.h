#pragma once
// GameManager: holds the current GameMode and loads the scenes of a mode. It lives on the
// persistent "Systems" object. The mode is stored before any scene changes, so the scenes that
// load next (HUD, spawn loops, ducks) read the new one.

#include <functional>

#include "framework/singletons/MonoSingleton.h"
#include "game/app/GameMode.h"

class GameManager : public MonoSingleton<GameManager> {
public:
    ENGINE_TYPE_NAME("GameManager")

    // The mode of the scene flow; TUTORIAL until the first change.
    GameMode CurrentMode() const { return currentMode; }
    void SetCurrentMode(GameMode mode) { currentMode = mode; }

    // Empty; kept for the scene data that may call it.
    void Init() {}

    // In this order: stores the mode; gives every pooled object back to the pool (before the old
    // scenes unload); then, by mode:
    //  - TUTORIAL: the hunting field ("EnvironmentScene"), with OnChanged as its completion;
    //  - SIMULATION: the home scene, with OnChanged as its completion, and in the same call, while
    //    the hunt is still loaded, both spawn loops of the hunt being left are stopped;
    //  - PRACTICE, TIME_ATTACK, SURVIVE: the hunting field, then OnChanged (if given), then the
    //    mode's scene added on top of it once the loading cover is down;
    //  - any other value: nothing more.
    // The loads run as tasks that this call starts and does not wait for.
    void ChangeGameMode(GameMode gameMode, std::function<void()> OnChanged = nullptr);

private:
    GameMode currentMode = GameMode::TUTORIAL;
};
