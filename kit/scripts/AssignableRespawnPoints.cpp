/*
 * Hands a stored list of points to a respawner on request and draws the same list in the scene
 * view.
 */
#include "kit/scripts/AssignableRespawnPoints.h"

#include "kit/general/gizmo/PositionDrawer.h"

namespace Torvane::Scripts {

void AssignableRespawnPoints::ApplyNewRespawnPoints() {
    _RespawnToAffect->ChangeRespawnPoints(_NewRespawnPoints);
}

void AssignableRespawnPoints::OnDrawGizmos() const {
    std::vector<engine::Transform*> points;
    points.reserve(_NewRespawnPoints.size());
    for (const engine::Ref<engine::Transform>& point : _NewRespawnPoints) {
        // Get gives null for an unset point, so the drawer can receive null entries.
        points.push_back(point.Get());
    }
    Utilities::General::Gizmo::PositionDrawer::DrawPositions(points, {0.0f, 0.0f, 1.0f, 1.0f});
}

}  // namespace Torvane::Scripts
