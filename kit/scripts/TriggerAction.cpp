/*
 * Filters the trigger callbacks through IsTarget and raises the matching event for listed
 * colliders.
 */
#include "kit/scripts/TriggerAction.h"

#include "engine/physics/Collider.h"

namespace Torvane::Scripts {

bool TriggerAction::IsTarget(const engine::Collider& other) const {
    for (const engine::Ref<engine::Collider>& target : _TargetColliders) {
        // Compared by address, so an equal but separate collider does not match. The first match
        // returns, so a collider listed twice still raises one event.
        if (target.Get() == &other) {
            return true;
        }
    }
    return false;
}

void TriggerAction::OnTriggerEnter(engine::Collider& other) {
    if (IsTarget(other)) {
        _OnTriggerEnter.Invoke();
    }
}

void TriggerAction::OnTriggerStay(engine::Collider& other) {
    if (IsTarget(other)) {
        _OnTriggerStay.Invoke();
    }
}

void TriggerAction::OnTriggerExit(engine::Collider& other) {
    if (IsTarget(other)) {
        _OnTriggerExit.Invoke();
    }
}

}  // namespace Torvane::Scripts
