#pragma once
// Makes its toggles exclusive: at most one is on. With allowSwitchOff cleared (the default) the
// one that is on cannot be turned off except by turning another on or by SetAllTogglesOff.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Toggle;

class ToggleGroup final : public Component {
public:
    ENGINE_TYPE_NAME("Engine.ToggleGroup")

    bool allowSwitchOff = false;

    // The toggles of the group in the order they joined (destroyed ones left out).
    std::vector<Toggle*> GetToggles() const;
    bool AnyTogglesOn() const;
    // Turns every toggle off, whether or not the group allows switching off; those that change
    // notify when sendCallback is set.
    void SetAllTogglesOff(bool sendCallback = true);

private:
    friend class Toggle;
    void Add(Toggle& toggle);
    void Remove(const Toggle& toggle);
    // Turns off every toggle but `keep`.
    void TurnOthersOff(const Toggle& keep, bool notify);

    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
