#pragma once
// An on/off switch. A click flips it (while interactable). In a toggle group, turning one on turns
// the group's others off, and a group that does not allow switching off refuses to turn off its
// only toggle that is on (by click or by code).

#include "engine/core/Ref.h"
#include "engine/ui/ListenerList.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

class Toggle final : public Selectable, public PointerClickHandler {
public:
    ENGINE_TYPE_NAME("Engine.Toggle")

    // Receives the new state.
    ListenerList<bool> onValueChanged;

    bool IsOn() const { return isOn_; }
    // Notifies when the state changes; the group's others that turn off notify too.
    void SetIsOn(bool on) { Set(on, true, false); }
    // The same without notifying anyone (this toggle or the others of its group).
    void SetIsOnWithoutNotify(bool on) { Set(on, false, false); }

    // nullptr when in no group (or the group was destroyed).
    ToggleGroup* GetGroup() const { return group_.Get(); }
    // Leaves the current group and joins `group` (nullptr: none). A toggle that is on when it joins
    // turns the group's others off, without notifying.
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(const PointerEventData& data) override;

protected:
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    // force: turn off even when the group would refuse.
    void Set(bool on, bool notify, bool force);

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

}  // namespace engine
