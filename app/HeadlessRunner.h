#pragma once
// Runs the game without a window, deterministically: fixed frame steps, a seeded random generator,
// input from a script, and a JSON-lines trace of what happened. Like a phone with the app in the
// background, a paused run gets no frames while its real clock goes on; the first frame after the
// resume is stepped with all the real seconds that passed.

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace engine {
class Runtime;
}

namespace app {

// Frames per second a run may take: the engine cuts frames longer than 1/3 s short, so slower
// rates would not be the game time they claim.
inline constexpr int kMinFps = 3;
inline constexpr int kMaxFps = 1000;

struct RunOptions {
    std::optional<std::string> dataDir;
    std::optional<uint32_t> seed;       // drawn afresh (and traced) when absent
    double seconds = 15.0;              // real seconds before the run quits, pauses included
    int fps = 60;                       // frame step = 1 / fps seconds, kMinFps..kMaxFps
    bool realtime = false;              // pace frames to the wall clock
    std::optional<std::string> script;  // input script file
    std::optional<std::string> trace;   // trace file, "-" for standard output
    std::optional<std::string> scene;   // build-list scene to start in instead of build index 0
    // How the device services behave (platform::ServicesConfig's JSON); absent: services.json in
    // the data folder, and a missing file is the defaults.
    std::optional<std::string> services;
};

// What is wrong with the numbers of a run (frame rate, length, a length whose frames the frame
// counter cannot hold), as a message for the user; empty when they are good.
std::string CheckRunOptions(const RunOptions& options);

// Registers the game with a fresh runtime: build list, templates, start functions. It may raise
// (a std::exception) to refuse the start; nothing boots then.
using GameSetup = std::function<void(engine::Runtime&)>;

// Exit codes of a run.
inline constexpr int kExitOk = 0;
// The run could not start, or it ended with the player's progress or its trace not written.
inline constexpr int kExitFailure = 1;
// Bad command-line arguments or script.
inline constexpr int kExitBadInput = 2;

// Shows the game and feeds it the player's input, driving the frames in place of the fixed frame
// clock (the window). The runner keeps everything else: script, trace, services, saves and quit.
class FrontEnd {
public:
    virtual ~FrontEnd() = default;
    // Called once with the fresh runtime, before the game is set up.
    virtual void Attach(engine::Runtime& runtime) = 0;
    // Delivers the device events since the last frame (input, pause on focus loss); false once
    // the player closed the window.
    virtual bool PollEvents() = 0;
    // Real seconds the next frame steps; waits as needed to keep the frame rate.
    virtual double NextFrame() = 0;
    // Shows the frame just stepped (or the frozen one while paused); `now` is real seconds since
    // the start of the run. False when the front end wants the run to end.
    virtual bool Present(double now) = 0;
};

// Runs one game; messages for the user go to `err`. Returns an exit code. The device services are
// installed from the services file before the game is set up, so the live-services managers find
// them when they are created; a file that cannot be used is refused (kExitBadInput) before that.
// With a front end the frames are its own and the run lasts until it closes, or for
// options.seconds when `limitSeconds`.
int RunHeadless(const RunOptions& options, const GameSetup& setup, std::ostream& err,
                FrontEnd* frontEnd = nullptr, bool limitSeconds = true);

}  // namespace app
