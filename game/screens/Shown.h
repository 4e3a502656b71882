#pragma once
// Screens switch their optional scene objects on and off; one left unset in the scene is skipped.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

inline void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* target = object.Get()) {
        target->SetActive(shown);
    }
}
