#pragma once
// How the kit reaches the game's hooks: the first component of an object active in the hierarchy
// that implements Hook. With none there it gives nullptr and the caller skips the call: the kit
// makes no stand-in for a game class it cannot name. A hook the game class serves as a singleton
// (Hook::kWarnWhenMissing) logs that accessor's warning first ("No instance of Crosshair, a
// temporary one is created.").
//
//     if (CrosshairHook* crosshair = FindGameHook<CrosshairHook>()) crosshair->OnFire();
//
// The last one found is remembered while it stays alive and active, so a held fire button does not
// search the scenes at every shot.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

template <class Hook>
Hook* FindGameHook() {
    static engine::Ref<engine::Component> found;
    if (engine::Component* held = found.Get()) {
        if (held->GetGameObject()->IsActiveInHierarchy()) {
            return dynamic_cast<Hook*>(held);
        }
    }
    Hook* hook = engine::FindFirstObjectByType<Hook>();
    found = dynamic_cast<engine::Component*>(hook);
    if (hook == nullptr && Hook::kWarnWhenMissing) {
        engine::Log::Warning("No instance of " + std::string(Hook::kImplementer) +
                             ", a temporary one is created.");
    }
    return hook;
}
