#pragma once
// Gives its object back to the pool when a pointer presses on it (on its collider, or on a UI
// graphic of the object), as the event system routes presses.

#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace Vorn::Prefab::Miscellaneous {

class RecycleOnSelect final : public engine::Component, public engine::PointerDownHandler {
public:
    ENGINE_TYPE_NAME("Vorn.Prefab.Miscellaneous.RecycleOnSelect")

    void OnPointerDown(const engine::PointerEventData& data) override;
};

}  // namespace Vorn::Prefab::Miscellaneous
