#pragma once
// Small helpers for the C++ builders of scenes and templates, where an editor would place objects.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace content {

// A new object under `parent`, at local zero.
inline engine::GameObject& AddChild(engine::GameObject& parent, std::string name) {
    engine::GameObject* child = engine::GameObject::Create(std::move(name));
    child->GetTransform()->SetParent(parent.GetTransform(), false);
    return *child;
}

// Gives the object a rect transform that fills its parent's rectangle.
inline engine::RectTransform& StretchToParent(engine::GameObject& object) {
    engine::RectTransform& rect = engine::RectTransform::Of(object);
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    return rect;
}

}  // namespace content
