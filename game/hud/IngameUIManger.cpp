#include "game/hud/IngameUIManger.h"

#include <string>

#include "engine/render/Camera.h"

void IngameUIManger::UpdateAmmo(int ammo) {
    if (engine::Label* label = tmpAmmo.Get()) {
        label->SetText(std::to_string(ammo) + "/" + std::to_string(cacheAmmo));
    }
}

void IngameUIManger::SetScope(bool isOn) {
    scope->SetActive(isOn);
    if (engine::GameObject* camera =
            engine::GameObject::FindWithTag(engine::Camera::kMainCameraTag)) {
        if (auto* view = camera->GetComponent<engine::Camera>()) {
            view->SetFieldOfView(isOn ? 30.0f : 60.0f);
        }
    }
}
