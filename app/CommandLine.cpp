#include "app/CommandLine.h"

namespace app {

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            result.options.showHelp = true;
        } else if (arg == "--version") {
            result.options.showVersion = true;
        } else if (arg == "--data-dir") {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                result.error = "--data-dir needs a folder";
                return result;
            }
            result.options.dataDir = args[++i];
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
           "A first-person duck-hunting game.\n"
           "\n"
           "Options:\n"
           "  --data-dir DIR   folder for the save file and preferences\n"
           "                   (default: $XDG_DATA_HOME/wingshot or ~/.local/share/wingshot)\n"
           "  --version        print the version and exit\n"
           "  --help           print this help and exit\n";
}

}  // namespace app
