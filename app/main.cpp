// The wingshot executable: parses the command line and runs the game in a window where a display
// is, else (or with --headless) without one.

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "app/window/WindowFrontEnd.h"
#include "content/GameContent.h"

namespace {

// One of the two variables is enough; one that is set but empty counts as absent.
bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && value[0] != '\0') {
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const app::ParseResult parsed = app::ParseCommandLine(args);
    // Errors are checked first, so a bad command line fails even when it also asks for help or the
    // version.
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
    const app::WindowOptions& window = parsed.options.window;
    const bool display = HasDisplay();
    // Headless wins over both other conditions. With no display and no screenshot time, control
    // drops to the windowless run at the end.
    if (!window.headless && (display || window.screenshotTime)) {
        // A screenshot with no display is drawn on an offscreen surface.
        if (!display && std::getenv("SDL_VIDEODRIVER") == nullptr) {
            // Must come before Open, because SDL reads the variable when its video starts. A
            // driver the user has already chosen is left alone.
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
        }
        app::window::WindowSettings settings;
        settings.width = window.width;
        settings.height = window.height;
        settings.fps = parsed.options.run.fps;
        settings.fixedFrames = window.fpsGiven;
        settings.screenshotTime = window.screenshotTime;
        settings.screenshotFile = window.screenshotFile;
        // A run with no explicit length ends once the picture is taken; a given length is played
        // out.
        settings.endAfterScreenshot = !window.secondsGiven;
        settings.sprites = content::AssetsFolder() / "sprites";
        settings.font = WINGSHOT_FONT;
        std::string error;
        // The front end is owned by this block and only lent to the run as a raw pointer, so it
        // outlives the call and can be asked about the screenshot afterwards.
        if (auto frontEnd = app::window::WindowFrontEnd::Open(settings, error)) {
            int code = app::RunHeadless(parsed.options.run, content::RegisterGame, std::cerr,
                                        frontEnd.get(), window.secondsGiven);
            // Either screenshot problem replaces the run's own exit code, so a run that went well
            // still exits with failure if the requested picture was not taken or reported an
            // error.
            if (window.screenshotTime && !frontEnd->ScreenshotTaken()) {
                std::fprintf(stderr, "wingshot: the run ended before the screenshot's time\n");
                code = app::kExitFailure;
            } else if (!frontEnd->ScreenshotError().empty()) {
                std::fprintf(stderr, "wingshot: %s\n", frontEnd->ScreenshotError().c_str());
                code = app::kExitFailure;
            }
            return code;
        }
        // A screenshot needs the front end, so failing to open one is fatal here; otherwise the
        // game can still run, and a warning is enough before falling through.
        if (window.screenshotTime) {
            std::fprintf(stderr, "wingshot: cannot take a screenshot: %s\n", error.c_str());
            return app::kExitFailure;
        }
        std::fprintf(stderr, "wingshot: warning: %s; running without a window\n", error.c_str());
    }
    return app::RunHeadless(parsed.options.run, content::RegisterGame, std::cerr);
}
