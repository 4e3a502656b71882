/*
 * Keeps one process-wide list of listeners and hands each emitted event to a copy of it.
 */
#include "engine/core/TraceBus.h"

#include <utility>
#include <vector>

#include "engine/core/Errors.h"

namespace engine {

namespace {

struct Listeners {
    std::vector<std::pair<int, TraceBus::Listener>> entries;
    int nextId = 1;
};

// Built on first use, so it is ready even for a caller running during static initialization.
Listeners& State() {
    static Listeners listeners;
    return listeners;
}

}  // namespace

// Ids start at 1 and are not reused.
int TraceBus::AddListener(Listener listener) {
    State().entries.emplace_back(State().nextId, std::move(listener));
    return State().nextId++;
}

void TraceBus::RemoveListener(int id) {
    std::erase_if(State().entries, [id](const auto& e) { return e.first == id; });
}

bool TraceBus::HasListeners() {
    return !State().entries.empty();
}

void TraceBus::Emit(std::string_view event, const nlohmann::json& fields) {
    if (State().entries.empty()) {
        return;
    }
    // Copy: a listener may add or remove listeners.
    auto entries = State().entries;
    // A listener removed during this event still hears it; one added waits for the next.
    for (auto& entry : entries) {
        InvokeGuarded(nullptr, [&] { entry.second(event, fields); });
    }
}

}  // namespace engine
