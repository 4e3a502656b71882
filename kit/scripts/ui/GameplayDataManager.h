#pragma once
// The kit's gameplay data: kills, deaths and play time, program-wide. While a manager is enabled
// it counts every non-player death as a kill and every player death as a death; its creation
// zeroes both counts and its start restarts the play-time clock (scaled time, advanced by its
// frame step).

#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace Torvane::Scripts::UI {

class GameplayDataManager : public engine::Component {
public:
    ENGINE_TYPE_NAME("Torvane.Scripts.UI.GameplayDataManager")

    // Program-wide counts; anyone may read and write them.
    static inline std::int16_t KillCount = 0;
    static inline std::int16_t DeathCount = 0;

    // The play time as "m:ss" (whole seconds, truncated).
    static std::string TimeToDisplay();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    int playerDeathListener_ = 0;
    int nonPlayerDeathListener_ = 0;
};

}  // namespace Torvane::Scripts::UI
