#pragma once
// The wingshot command line: parsed into options, or into a message for the user.

#include <optional>
#include <string>
#include <vector>

#include "app/HeadlessRunner.h"

namespace app {

// How the window shows the game.
struct WindowOptions {
    bool headless = false;  // --headless: no window even where a display is
    int width = 540;        // window pixels, portrait 9:16 by default
    int height = 960;
    // --seconds and --fps given: a window runs until it closes and in real time otherwise.
    bool secondsGiven = false;
    bool fpsGiven = false;
    // --screenshot T FILE: the frame shown at T real seconds is written to FILE as PNG.
    std::optional<double> screenshotTime;
    std::string screenshotFile;
};

struct Options {
    RunOptions run;
    WindowOptions window;
    bool showHelp = false;
    bool showVersion = false;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the arguments were good
};

// Parses argv[1..]; an unknown flag, a missing value or a bad number fills `error`.
ParseResult ParseCommandLine(const std::vector<std::string>& args);

// The text --help prints.
std::string HelpText();

}  // namespace app
