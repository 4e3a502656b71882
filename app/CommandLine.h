#pragma once
// The wingshot command line: parsed into options, or into a message for the user.

#include <string>
#include <vector>

#include "app/HeadlessRunner.h"

namespace app {

struct Options {
    RunOptions run;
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
