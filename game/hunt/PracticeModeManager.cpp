#include "game/hunt/PracticeModeManager.h"

Duck* PracticeModeManager::SpawnTutorialDuck() {
    return nullptr;
}

void PracticeModeManager::OnStart() {}
