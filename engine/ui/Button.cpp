/*
 * Passes pointer events on to the listener lists, with a flag remembering whether the down was
 * delivered so that its up follows.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerDown(const PointerEventData&) {
    downSent_ = IsInteractable();
    if (downSent_) {
        onPointerDown.Invoke(this);
    }
}

void Button::OnPointerUp(const PointerEventData&) {
    if (downSent_) {
        downSent_ = false;
        onPointerUp.Invoke(this);
    }
}

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) {
        onClick.Invoke(this);
    }
}

}  // namespace engine
