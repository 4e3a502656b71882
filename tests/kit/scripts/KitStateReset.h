#pragma once
// The kit's menus keep program-wide state (pause and end flags, the death-menu flag, cursor votes,
// gameplay counts, the objective line) that outlives a test's runtime. Tests that drive the menus
// put it back as a fresh run has it, so the next test, whatever it is, starts clean.

#include "engine/core/GameObject.h"
#include "kit/scripts/CursorManager.h"
#include "kit/scripts/ui/DeathMenu.h"
#include "kit/scripts/ui/EndGameMenu.h"
#include "kit/scripts/ui/GameplayDataManager.h"
#include "kit/scripts/ui/PauseMenu.h"

namespace kittest {

class KitStateReset : Torvane::Scripts::UI::PauseMenu, Torvane::Scripts::UI::EndGameMenu {
public:
    // Needs a current runtime: the death menu's and the cursor manager's own creation is what
    // clears their flags.
    static void Reset() {
        SetIsGamePaused(false);
        SetIsGamePausedWithOverride(false);
        SetHasGameEnded(false);
        SetHasGameEndedWithDelayRemaining(false);
        engine::GameObject* clean = engine::GameObject::Create("KitStateReset");
        clean->AddComponent<Torvane::Scripts::UI::DeathMenu>();
        clean->AddComponent<Torvane::Scripts::CursorManager>();
        engine::Object::DestroyImmediate(clean);
        Torvane::Scripts::UI::GameplayDataManager::KillCount = 0;
        Torvane::Scripts::UI::GameplayDataManager::DeathCount = 0;
    }
};

}  // namespace kittest
