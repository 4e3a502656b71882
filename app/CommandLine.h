#pragma once
// The wingshot command line: parsed into options, or into a message and an exit code.

#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    std::optional<std::string> dataDir;  // --data-dir DIR
    bool showHelp = false;
    bool showVersion = false;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the arguments were good
};

// Parses argv[1..]; an unknown flag or a missing value fills `error`.
ParseResult ParseCommandLine(const std::vector<std::string>& args);

// The text --help prints.
std::string HelpText();

}  // namespace app
