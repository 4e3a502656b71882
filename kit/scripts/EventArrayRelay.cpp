/*
 * Raises one event picked by number, after checking that the list has any.
 */
#include "kit/scripts/EventArrayRelay.h"

#include "kit/general/error_checking/ArrayChecker.h"

namespace Torvane::Scripts {

void EventArrayRelay::InvokeFromArray(int index) {
    Utilities::General::ErrorChecking::ArrayChecker::ThrowIfNoElements<EventArrayRelay>(
        "Functions", Functions, "Add at least one event to the relay's Functions.", GetGameObject(),
        this);
    // The sign is tested first, since a negative index cast to size_t would become a huge value.
    if (index < 0 || static_cast<std::size_t>(index) >= Functions.size()) {
        return;
    }
    Functions[static_cast<std::size_t>(index)].Invoke();
}

}  // namespace Torvane::Scripts
