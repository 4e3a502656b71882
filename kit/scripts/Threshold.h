#pragma once
// One value of a Counter: its event is raised once, at the first frame that finds the count at or
// above Count.

#include <cstdint>

#include "engine/core/Event.h"

namespace Torvane::Scripts {

struct Threshold {
    std::int32_t Count = 0;
    engine::Event OnThreshold;
    // Set once OnThreshold has been raised.
    bool HasBeenExecuted = false;
    // Inspector state only.
    bool IsFoldoutOpen = false;
    bool HasOnThresholdBeenCleared = false;
};

}  // namespace Torvane::Scripts
