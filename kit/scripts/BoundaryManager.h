#pragma once
// A box the level's tagged objects must stay in, checked a few objects per frame: a "Player"
// outside it has its health set to the minimum (so it dies at the health's next step), a
// "Deathbody" outside it freezes, a "Loose" object outside it is deactivated and no longer
// watched. The watched objects are those active and tagged when the component is created.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Torvane::Scripts {

class BoundaryManager : public engine::Component {
public:
    ENGINE_TYPE_NAME("Torvane.Scripts.BoundaryManager")

    // World space: the box's centre and its full sizes along x, y and z. A face counts as inside.
    glm::vec3 _Centre{0.0f};
    glm::vec3 _Dimensions{1.0f};

    std::string PlayerGameObjectsTag = "Player";
    std::string DeathBodyGameObjectsTag = "Deathbody";
    std::string LooseGameObjectsTag = "Loose";
    // Objects tested per frame, each in turn; the first frame tests none.
    int GameObjectPositionCheckPerFrame = 1;

    const std::vector<engine::Ref<engine::GameObject>>& BoundaryRestrictedGameObjects() const {
        return boundaryRestrictedGameObjects_;
    }
    int RemainingChecksForFrame() const { return remainingChecksForFrame_; }
    int CurrentCheckIndex() const { return currentCheckIndex_; }

    // Whether a world position lies outside the box.
    bool IsOutside(const glm::vec3& position) const;

    // The scene-view drawing hook for a selected boundary (an editor calls it): the box as a red
    // cube at opacity 0.2 inside a solid red wire frame.
    void OnDrawGizmosSelected() const;

protected:
    // Collects the watched objects: players, then death bodies, then loose ones.
    void OnCreate() override;
    void OnUpdate() override;

private:
    // Tests the object at CurrentCheckIndex and moves the index on.
    void CheckCurrent();

    std::vector<engine::Ref<engine::GameObject>> boundaryRestrictedGameObjects_;
    int remainingChecksForFrame_ = 0;
    int currentCheckIndex_ = 0;
};

}  // namespace Torvane::Scripts
