#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

namespace app {

namespace {

template <class T>
bool ParseValue(const std::string& text, T& out) {
    const char* last = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), last, out);
    return ec == std::errc() && ptr == last;
}

}  // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    RunOptions& run = result.options.run;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                result.error = arg + " needs " + what;
                return nullptr;
            }
            return &args[++i];
        };
        if (arg == "--help" || arg == "-h") {
            result.options.showHelp = true;
        } else if (arg == "--version") {
            result.options.showVersion = true;
        } else if (arg == "--realtime") {
            run.realtime = true;
        } else if (arg == "--data-dir") {
            const std::string* v = value("a folder");
            if (v == nullptr) {
                return result;
            }
            run.dataDir = *v;
        } else if (arg == "--script") {
            const std::string* v = value("a file");
            if (v == nullptr) {
                return result;
            }
            run.script = *v;
        } else if (arg == "--trace") {
            const std::string* v = value("a file or -");
            if (v == nullptr) {
                return result;
            }
            run.trace = *v;
        } else if (arg == "--seed") {
            const std::string* v = value("a number");
            uint32_t seed = 0;
            if (v == nullptr || !ParseValue(*v, seed)) {
                result.error = "--seed needs a whole number from 0 to 4294967295";
                return result;
            }
            run.seed = seed;
        } else if (arg == "--seconds") {
            const std::string* v = value("a number");
            double seconds = 0;
            if (v == nullptr || !ParseValue(*v, seconds) || !std::isfinite(seconds) ||
                seconds <= 0) {
                result.error = "--seconds needs a number of seconds above 0";
                return result;
            }
            run.seconds = seconds;
        } else if (arg == "--fps") {
            const std::string* v = value("a number");
            int fps = 0;
            if (v == nullptr || !ParseValue(*v, fps) || fps < 1 || fps > 1000) {
                result.error = "--fps needs a whole number from 1 to 1000";
                return result;
            }
            run.fps = fps;
        } else {
            result.error = "unknown argument '" + arg + "' (see --help)";
            return result;
        }
    }
    return result;
}

std::string HelpText() {
    return "Usage: wingshot [options]\n"
           "\n"
           "A first-person duck-hunting game. This build runs without a window: it steps the game\n"
           "in fixed frames, takes input from a script and writes what happens as a trace.\n"
           "\n"
           "Options:\n"
           "  --data-dir DIR   folder for the save file and preferences\n"
           "                   (default: $XDG_DATA_HOME/wingshot or ~/.local/share/wingshot)\n"
           "  --seed N         seed of the random generator (same seed and script, same run)\n"
           "  --seconds S      stop after S seconds of game time (default 15)\n"
           "  --fps N          frames per second of game time (default 60)\n"
           "  --realtime       pace frames to the wall clock (default: as fast as possible)\n"
           "  --script FILE    input script: lines such as 'at 7.5 click \"Canvas/Play\"',\n"
           "                   'at 2 press X Y', 'at 2.1 move X Y', 'at 2.2 release',\n"
           "                   'at 3 key Escape', 'at 4 pause', 'at 5 resume', 'at 9 quit'\n"
           "  --trace FILE|-   write the JSON-lines trace to FILE, or to standard output\n"
           "  --version        print the version and exit\n"
           "  --help           print this help and exit\n";
}

}  // namespace app
