/*
 * Switches the crosshair through its arms' objects rather than its own, and turns them on at
 * start.
 */
#include "game/hud/Crosshair.h"

#include "engine/core/GameObject.h"

void Crosshair::SetActive(bool isOn) {
    for (const engine::Ref<engine::Transform>* arm : {&top, &down, &left, &right}) {
        if (engine::Transform* transform = arm->Get()) {
            transform->GetGameObject()->SetActive(isOn);
        }
    }
}

void Crosshair::OnStart() {
    SetActive(true);
}
