#pragma once
// The "Zombies Killed" objective: it shows the kit's kill count on the objective line, raises
// _OnNonPlayerKill at each frame that finds the count changed and _OnAllNonPlayersKilled once
// when it first reaches _RequiredKillCount.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Torvane::Scripts::NonPlayer {

class NonPlayerKillCounter : public engine::Component {
public:
    ENGINE_TYPE_NAME("Torvane.Scripts.NonPlayer.NonPlayerKillCounter")

    std::int16_t _RequiredKillCount = 50;
    engine::Event _OnNonPlayerKill;
    engine::Event _OnAllNonPlayersKilled;

    // The kill count as last seen by the per-frame step.
    std::int16_t LastKillCount() const { return lastKillCount_; }
    bool HasReportedRequiredKillCountMet() const { return hasReportedRequiredKillCountMet_; }

protected:
    // Writes the objective's message and target.
    void OnStart() override;
    void OnUpdate() override;

private:
    std::int16_t lastKillCount_ = 0;
    bool hasReportedRequiredKillCountMet_ = false;
};

}  // namespace Torvane::Scripts::NonPlayer
