/*
 * Combines the widget's own flag, its active state and the canvas groups' answer, stopping at the
 * first refusal.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled() &&
           CanvasGroup::EffectiveInteractable(*GetGameObject());
}

}  // namespace engine
