#pragma once
// Runs the game without a window, deterministically: fixed frame steps, a seeded random generator,
// input from a script, and a JSON-lines trace of what happened.

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace engine {
class Runtime;
}

namespace app {

struct RunOptions {
    std::optional<std::string> dataDir;
    std::optional<uint32_t> seed;       // a fresh seed when absent
    double seconds = 15.0;              // real seconds of game time before the run quits
    int fps = 60;                       // frame step = 1 / fps seconds
    bool realtime = false;              // pace frames to the wall clock
    std::optional<std::string> script;  // input script file
    std::optional<std::string> trace;   // trace file, "-" for standard output
};

// Registers the game with a fresh runtime: build list, templates, start functions.
using GameSetup = std::function<void(engine::Runtime&)>;

// Exit codes of a run.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitBadInput = 2;

// Runs one game; messages for the user go to `err`. Returns an exit code.
int RunHeadless(const RunOptions& options, const GameSetup& setup, std::ostream& err);

}  // namespace app
