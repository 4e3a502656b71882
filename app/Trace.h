#pragma once
// The headless run's trace: JSON lines, one event each. It hears scene loads and unloads of the
// game's scenes (never the engine's placeholder), sounds and music, time-scale changes,
// application pause and quit, every warning- and error-level log line, and whatever the game
// announces on the engine's trace bus; the runner adds its own events. Field order is fixed
// ("time", "game_time", "frame", "event", then the event's own fields in name order) so tools can
// rely on the lines. README.md lists every event and its fields. An event's own field that has the
// name of one of the four leading fields is written under another name (OwnFieldName), so it never
// replaces them.

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string_view>

namespace engine {
class Runtime;
}

namespace app {

// The name a line gives an event's own field: "time" -> "at", "game_time" -> "at_game_time",
// "frame" -> "at_frame", "event" -> "what"; every other name as it is.
std::string_view OwnFieldName(std::string_view field);

class Trace {
public:
    // Real seconds since the start of the run, pauses included (the runner's clock, which runs on
    // while the engine gets no frames).
    using RealClock = std::function<double()>;

    // Starts listening; `out` must outlive the trace and `realTime` is required (it stamps every
    // line). Stops listening when destroyed.
    Trace(engine::Runtime& runtime, std::ostream& out, RealClock realTime);
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    // Writes one line now; after a failed write it writes nothing more.
    void Write(std::string_view event, const nlohmann::json& fields = nlohmann::json::object());
    // A line could not be written (a full disk, a closed pipe): the trace is incomplete.
    bool Failed() const { return failed_; }

private:
    class LogSink;

    engine::Runtime& runtime_;
    std::ostream& out_;
    RealClock realTime_;
    bool failed_ = false;
    std::shared_ptr<LogSink> logSink_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    int busListener_ = 0;
    int soundListener_ = 0;
    int loadedListener_ = 0;
    int unloadedListener_ = 0;
};

}  // namespace app
