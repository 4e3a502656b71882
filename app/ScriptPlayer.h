#pragma once
// Feeds a parsed script to the runtime as its times come, and writes each applied input line to
// the trace. Clicks and keys are let go of on the frame after they went down; a hold stays down
// until the script's next release; an aim turns the player's view at once. While the
// application is paused the game gets no frames, so input lines that fall due then wait and are
// applied, in order, right after the resume (in the first frame after it); pause, resume and quit
// act at their time.

#include <functional>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "app/Script.h"
#include "engine/input/Touch.h"

namespace engine {
class Runtime;
}

namespace app {

class Trace;

class ScriptPlayer {
public:
    // `trace` may be null (no trace is written); it must outlive the player otherwise.
    ScriptPlayer(engine::Runtime& runtime, std::vector<ScriptCommand> commands, Trace* trace);

    // Applies every line due by `now` (real seconds since the start of the run, pauses included);
    // call it before each frame. Returns false once a quit was applied.
    bool Apply(double now);

    // Input lines due in a pause that has not ended, in script order; a repetition is named once,
    // by its first such command.
    std::vector<ScriptCommand> Held() const;
    // The lines whose time has not come, in time order; a repetition is named once, by its first
    // command not reached.
    std::vector<ScriptCommand> Unreached() const;

private:
    void ApplyInput(const ScriptCommand& cmd);
    // Puts the finger down at the centre of the widget the line names and traces `event` with
    // the point and the widget that takes it; nullopt, with an error line, when there is none.
    std::optional<glm::vec2> PressWidget(const ScriptCommand& cmd, const char* event);
    void Aim(const ScriptCommand& cmd);
    // A script's pixel (of the headless 1080 x 1920 screen, origin lower left) as the same point
    // of the screen the run has, so that a script means one spot in a window of any size.
    static glm::vec2 OnScreen(float x, float y);
    void Touch(const char* event, engine::TouchPhase phase, glm::vec2 at);

    engine::Runtime& runtime_;
    std::vector<ScriptCommand> commands_;
    Trace* trace_;
    size_t next_ = 0;
    std::vector<ScriptCommand> held_;  // input lines due while paused
    glm::vec2 last_{0.0f};
    std::vector<std::function<void()>> pendingReleases_;
};

}  // namespace app
