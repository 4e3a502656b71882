#pragma once
// Raises one of several scene events by index, for scene events that pass a number.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Torvane::Scripts {

class EventArrayRelay : public engine::Component {
public:
    ENGINE_TYPE_NAME("Torvane.Scripts.EventArrayRelay")

    std::vector<engine::Event> Functions;

    // Raises Functions[index]; an index outside the array raises nothing. An empty array throws
    // the kit's "Array 'Functions' must have elements." message.
    void InvokeFromArray(int index);
};

}  // namespace Torvane::Scripts
