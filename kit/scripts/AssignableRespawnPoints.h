#pragma once
// Swaps a respawner's points when a scene event asks it to (a checkpoint reached).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "kit/scripts/Respawn.h"

namespace Torvane::Scripts {

class AssignableRespawnPoints : public engine::Component {
public:
    ENGINE_TYPE_NAME("Torvane.Scripts.AssignableRespawnPoints")

    engine::Ref<Respawn> _RespawnToAffect;
    std::vector<engine::Ref<engine::Transform>> _NewRespawnPoints;

    // Scene event: gives _RespawnToAffect the new points.
    void ApplyNewRespawnPoints();
    // The scene-view drawing hook: the new points in blue.
    void OnDrawGizmos() const;
};

}  // namespace Torvane::Scripts
