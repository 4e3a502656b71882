#pragma once
// One wave of a WaveManager: the events raised when it starts and when it ends.

#include "engine/core/Event.h"

namespace Torvane::Scripts {

struct Wave {
    engine::Event OnStart;
    engine::Event OnEnd;
    // Inspector state only.
    bool IsFoldoutOpen = false;
    bool HaveEventsBeenReset = false;
    float ReorderableListHeight = 0.0f;
};

}  // namespace Torvane::Scripts
