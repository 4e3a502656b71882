// The wingshot executable: parses the command line and runs the game headless.

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "content/GameContent.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const app::ParseResult parsed = app::ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "wingshot: %s\n", parsed.error.c_str());
        return app::kExitBadInput;
    }
    if (parsed.options.showHelp) {
        std::fputs(app::HelpText().c_str(), stdout);
        return app::kExitOk;
    }
    if (parsed.options.showVersion) {
        std::printf("wingshot %s\n", WINGSHOT_VERSION);
        return app::kExitOk;
    }
    return app::RunHeadless(parsed.options.run, content::RegisterGame, std::cerr);
}
