#pragma once
// Notable moments of a run (a screen shown, a save written, an ad requested) announced by the code
// where they happen, for whoever listens: the headless runner's trace, tools, tests. Emitting with
// no listener costs one check; a call site that runs every frame or every second guards the
// building of its fields with HasListeners(), which is what allocates.

#include <functional>
#include <nlohmann/json.hpp>
#include <string_view>

namespace engine {

class TraceBus {
public:
    // Hears every event with its fields (a JSON object). Returns an id for RemoveListener.
    using Listener = std::function<void(std::string_view event, const nlohmann::json& fields)>;
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
    static bool HasListeners();
    // Delivers to every listener in the order they were added; a listener that throws is logged
    // and the others still hear the event.
    static void Emit(std::string_view event,
                     const nlohmann::json& fields = nlohmann::json::object());
};

}  // namespace engine
