/*
 * Holds references to the toggles and switches them through Toggle::Set with force, so the group's
 * own ban on switching off does not block it. The loops that switch run over the copy made by
 * GetToggles, so a listener that makes a toggle join or leave does not disturb the iteration.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

std::vector<Toggle*> ToggleGroup::GetToggles() const {
    std::vector<Toggle*> out;
    for (const auto& ref : toggles_) {
        if (Toggle* t = ref.Get()) {
            out.push_back(t);
        }
    }
    return out;
}

bool ToggleGroup::AnyTogglesOn() const {
    const auto toggles = GetToggles();
    return std::any_of(toggles.begin(), toggles.end(), [](const Toggle* t) { return t->IsOn(); });
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    for (Toggle* t : GetToggles()) {
        t->Set(false, sendCallback, true);
    }
}

void ToggleGroup::Add(Toggle& toggle) {
    toggles_.emplace_back(&toggle);
}

void ToggleGroup::Remove(const Toggle& toggle) {
    // GetToggles skips stale entries until a removal sweeps them out here.
    std::erase_if(toggles_,
                  [&](const Ref<Toggle>& ref) { return ref.IsMissing() || ref.Get() == &toggle; });
}

void ToggleGroup::TurnOthersOff(const Toggle& keep, bool notify) {
    for (Toggle* t : GetToggles()) {
        if (t != &keep) {
            t->Set(false, notify, true);
        }
    }
}

}  // namespace engine
