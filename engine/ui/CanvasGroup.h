#pragma once
// Settings shared by a UI subtree: an alpha that multiplies into every graphic below, whether the
// widgets below take input (interactable) and whether the subtree catches pointers at all (blocks
// raycasts; when off, pointers pass through to what lies beneath). Nested groups combine: alphas
// multiply, the two flags are ANDed, up to and including the first group that ignores its parent
// groups. Disabled group components take no part. One group to an object; it lives on an object
// with a RectTransform (added when it is created, if missing).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class RectTransform;

class CanvasGroup final : public Component {
public:
    ENGINE_TYPE_NAME("Engine.CanvasGroup")

    float GetAlpha() const { return alpha_; }
    // Clamped to [0, 1]; ArgumentError when not a number.
    void SetAlpha(float alpha);

    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The combined values for an object, from the groups on it and its ancestors.
    static float EffectiveAlpha(const GameObject& object);
    static bool EffectiveInteractable(const GameObject& object);
    static bool EffectiveBlocksRaycasts(const GameObject& object);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    float alpha_ = 1.0f;
    Ref<RectTransform> rect_;  // the rect transform this group registered with
};

}  // namespace engine
