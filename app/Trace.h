#pragma once
// The headless run's trace: JSON lines, one event each, stamped with the run's real time and frame.
// It hears scene loads and unloads, sounds and music, time-scale changes, application pause and
// quit, every error-level log line, and whatever the game announces on the engine's trace bus.
// Field order is fixed ("time", "frame", "event", then the event's own fields) so tools can rely on
// the lines.

#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string_view>

namespace engine {
class Runtime;
}

namespace app {

class Trace {
public:
    // Starts listening; `out` must outlive the trace. Stops listening when destroyed.
    Trace(engine::Runtime& runtime, std::ostream& out);
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    // Writes one line now.
    void Write(std::string_view event, const nlohmann::json& fields = nlohmann::json::object());

private:
    class LogSink;

    engine::Runtime& runtime_;
    std::ostream& out_;
    std::shared_ptr<LogSink> logSink_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    int busListener_ = 0;
    int soundListener_ = 0;
    int loadedListener_ = 0;
    int unloadedListener_ = 0;
};

}  // namespace app
