#pragma once
// Raises scene events when chosen colliders enter, stay in (every physics step) or leave the
// trigger on its object. Colliders not in _TargetColliders, and missing entries, match nothing.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
}

namespace Torvane::Scripts {

class TriggerAction : public engine::Component {
public:
    ENGINE_TYPE_NAME("Torvane.Scripts.TriggerAction")

    std::vector<engine::Ref<engine::Collider>> _TargetColliders;
    engine::Event _OnTriggerEnter;
    engine::Event _OnTriggerExit;
    engine::Event _OnTriggerStay;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    bool IsTarget(const engine::Collider& other) const;
};

}  // namespace Torvane::Scripts
