/*
 * Works out the opacity and input flags an object gets from the groups on it and its ancestors.
 * Alphas multiply and flags are ANDed, so an inner group can only restrict further unless it
 * ignores its parents. Results are computed on each call by walking the parent chain.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Visits the enabled groups from the object upwards, stopping after one that ignores its parents.
template <class Fn>
void ForEachGroup(const GameObject& object, Fn&& visit) {
    for (const GameObject* go = &object; go != nullptr; go = go->GetParent()) {
        bool stop = false;
        for (const auto& component : go->GetAllComponents()) {
            auto* group = dynamic_cast<const CanvasGroup*>(component.get());
            if (group == nullptr || group->IsDestroyed() || !group->IsEnabled()) {
                continue;
            }
            visit(*group);
            // The walk stops only after this object's other groups were visited too; a disabled
            // group neither counts nor stops it.
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) {
            return;
        }
    }
}

}  // namespace

void CanvasGroup::OnCreate() {
    RectTransform& rect = RectTransform::Of(*GetGameObject());
    // The first group registers with the rectangle; later ones leave it in place.
    if (rect.group_ == nullptr) {
        rect.group_ = this;
        rect_ = &rect;
    }
}

void CanvasGroup::OnDestroy() {
    if (RectTransform* rect = rect_.Lock().get(); rect != nullptr && rect->group_ == this) {
        rect->group_ = nullptr;
    }
}

void CanvasGroup::SetAlpha(float alpha) {
    // Clamp lets NaN through, and it would spoil every product below this group.
    if (std::isnan(alpha)) {
        throw ArgumentError("CanvasGroup::SetAlpha: alpha is not a number");
    }
    alpha_ = std::clamp(alpha, 0.0f, 1.0f);
}

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    // Nested alphas of 0.5 and 0.5 give 0.25; no groups give 1.
    float alpha = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& g) { alpha *= g.alpha_; });
    return alpha;
}

bool CanvasGroup::EffectiveInteractable(const GameObject& object) {
    bool on = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { on = on && g.interactable; });
    return on;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const GameObject& object) {
    bool on = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { on = on && g.blocksRaycasts; });
    return on;
}

}  // namespace engine
