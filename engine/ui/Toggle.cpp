/*
 * Switches a toggle and keeps its group in step: the setters and clicks end in Set, which changes
 * the state, turns the group's others off and then notifies.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::Set(bool on, bool notify, bool force) {
    if (on == isOn_) {
        return;
    }
    ToggleGroup* group = group_.Get();
    if (!on && !force && group != nullptr && !group->allowSwitchOff) {
        return;  // the only toggle that is on in such a group stays on
    }
    isOn_ = on;
    // isOn_ is already set, so listeners of the toggles turned off here see this one on. Those are
    // turned off with force, which skips the refusal above.
    if (on && group != nullptr) {
        group->TurnOthersOff(*this, notify);
    }
    if (notify) {
        onValueChanged.Invoke(this, isOn_);
    }
}

void Toggle::SetGroup(ToggleGroup* group) {
    // Leaving first keeps a toggle that rejoins its own group from being listed twice.
    if (ToggleGroup* old = group_.Get()) {
        old->Remove(*this);
    }
    group_ = group;
    if (group != nullptr) {
        group->Add(*this);
        if (isOn_) {
            group->TurnOthersOff(*this, false);
        }
    }
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) {
        SetIsOn(!isOn_);
    }
}

void Toggle::OnDestroy() {
    if (ToggleGroup* group = group_.Get()) {
        group->Remove(*this);
    }
}

}  // namespace engine
