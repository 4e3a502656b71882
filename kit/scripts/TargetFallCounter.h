#pragma once
// Knock-down targets with the "Targets Down" objective: a target has fallen once its up vector
// tilts far enough from the world's (its dot with world up below FallenTargetDot); each fall raises
// _OnTargetFall, and the frame that finds them all fallen raises _OnAllTargetsFallen once. A fallen
// target never stands up again in the count. The objective shows the count from before this
// frame's falls.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Torvane::Scripts {

class TargetFallCounter : public engine::Component {
public:
    ENGINE_TYPE_NAME("Torvane.Scripts.TargetFallCounter")

    // Upright at start. A missing target never falls.
    std::vector<engine::Ref<engine::GameObject>> _Targets;
    engine::Event _OnTargetFall;
    engine::Event _OnAllTargetsFallen;

    // 0.9 is a tilt of about 25.8 degrees.
    float FallenTargetDot = 0.9f;

    std::int16_t NumberOfFallenTargets() const { return numberOfFallenTargets_; }
    // One entry per target, set at its fall.
    const std::vector<bool>& HasTargetFallenArray() const { return hasTargetFallenArray_; }
    bool HasReportedAllFallen() const { return hasReportedAllFallen_; }

protected:
    void OnCreate() override;
    // Writes the objective's message and target count.
    void OnStart() override;
    void OnUpdate() override;

private:
    std::int16_t numberOfFallenTargets_ = 0;
    std::vector<bool> hasTargetFallenArray_;
    bool hasReportedAllFallen_ = false;
};

}  // namespace Torvane::Scripts
