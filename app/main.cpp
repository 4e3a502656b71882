// The wingshot executable. For now it boots the engine with an empty build list and reports where
// its data lives; the game's start-up is wired in as the game layers arrive.

#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Runtime.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const app::ParseResult parsed = app::ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "wingshot: %s\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.options.showHelp) {
        std::fputs(app::HelpText().c_str(), stdout);
        return 0;
    }
    if (parsed.options.showVersion) {
        std::printf("wingshot %s\n", WINGSHOT_VERSION);
        return 0;
    }
    if (parsed.options.dataDir) {
        engine::DataFolder::SetPath(*parsed.options.dataDir);
    }
    if (!engine::DataFolder::EnsureExists()) {
        return 1;
    }
    engine::Runtime runtime;
    runtime.Boot();
    for (int frame = 0; frame < 60; ++frame) {
        runtime.Step(1.0 / 60.0);
    }
    runtime.Quit();
    std::printf("wingshot %s: engine ran 60 frames; data folder %s\n", WINGSHOT_VERSION,
                engine::DataFolder::PathString().c_str());
    return 0;
}
