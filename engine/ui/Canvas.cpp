/*
 * Fits a root screen-space canvas to the screen and registers enabled canvases with the event
 * system. Refresh remembers the last screen size and scale it applied and rewrites the rectangle
 * and transform only when one of them changes.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

glm::vec2 Canvas::GetScreenSize() {
    return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

bool Canvas::IsRootCanvas() const {
    for (const GameObject* go = GetGameObject()->GetParent(); go != nullptr; go = go->GetParent()) {
        if (go->GetComponent<Canvas>() != nullptr) {
            return false;
        }
    }
    return true;
}

void Canvas::Refresh() {
    if (renderMode_ != CanvasRenderMode::ScreenSpace || !IsRootCanvas()) {
        scale_ = 1.0f;
        // No valid scale equals -1, so the canvas is fitted again once it becomes a root, even on
        // an unchanged screen.
        appliedScale_ = -1.0f;
        return;
    }
    if (!(referenceResolution.x > 0.0f) || !(referenceResolution.y > 0.0f)) {
        throw ArgumentError("Canvas: the reference resolution must be positive");
    }
    const glm::vec2 screen = GetScreenSize();
    const float scale = match == ScreenMatch::Width ? screen.x / referenceResolution.x
                                                    : screen.y / referenceResolution.y;
    // A screen without size keeps the last layout and avoids a division by zero.
    if (!(scale > 0.0f) || (screen == appliedScreen_ && scale == appliedScale_)) {
        return;
    }
    scale_ = scale;
    appliedScreen_ = screen;
    appliedScale_ = scale;
    RectTransform& rect = RectTransform::Of(*GetGameObject());
    rect.SetPivot({0.5f, 0.5f});
    // A 540 x 1170 screen with a 1080 reference width gives scale 0.5 and a 1080 x 2340 rectangle.
    rect.SetSizeDelta(screen / scale);
    Transform* t = GetTransform();
    t->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    t->SetLocalScale({scale, scale, 1.0f});
    t->SetPosition({screen.x * 0.5f, screen.y * 0.5f, 0.0f});
}

void Canvas::OnCreate() {
    RectTransform::Of(*GetGameObject());
}

void Canvas::OnEnable() {
    EventSystem::Get().AddCanvas(*this);
    Refresh();
}

void Canvas::OnDisable() {
    if (EventSystem* events = EventSystem::Find()) {
        events->RemoveCanvas(*this);
    }
}

}  // namespace engine
