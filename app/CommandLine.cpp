/*
 * Turns the argument list into an options structure or one message for the user, and holds the
 * help text. The parser walks the arguments once, left to right, and stops at the first one it
 * cannot accept. Rules that involve several flags wait until the walk is over, so the order of
 * flags does not affect them. Run settings go through the same CheckRunOptions that RunHeadless
 * applies again before it starts. No file is opened and no scene name is looked up here; those
 * values are stored as given.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

namespace app {

namespace {

// Window sides in pixels: big enough to show the HUD, small enough for any GL driver's surfaces.
constexpr int kMinWindowSide = 90;
// Both bounds are inclusive and apply to each side separately: 90x8192 passes, 89x960 does not.
constexpr int kMaxWindowSide = 8192;

// Succeeds only if the whole text is one number of type T, so "540px", " 540" and "+540" all fail.
// T also sets the range: an unsigned T refuses "-1", while an int accepts it and leaves the bounds
// to the caller.
template <class T>
bool ParseValue(const std::string& text, T& out) {
    const char* last = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), last, out);
    // A false return does not mean `out` is untouched: "abc" leaves it as it was, but "20s" has
    // already stored 20 when the leftover "s" is noticed.
    return ec == std::errc() && ptr == last;
}

}  // namespace

// Callers must look at `error` before using the options, because a failed parse returns whatever
// was filled in up to that point. A repeated flag overwrites its earlier value. --help and
// --version only set a flag, so a bad argument after them is still reported.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    RunOptions& run = result.options.run;
    for (size_t i = 0; i < args.size(); ++i) {
        // Bound to the element, not to the index, so `arg` still names the flag after `value` has
        // moved `i` on.
        const std::string& arg = args[i];
        // Takes the following argument and advances `i`, so the loop does not read it again as a
        // flag. An empty argument counts as missing. One that begins with a dash is accepted,
        // which lets "--trace -" through and sends "--seconds -5" to the range check.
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
        } else if (arg == "--headless") {
            result.options.window.headless = true;
        } else if (arg == "--window") {
            const std::string* v = value("a size WxH");
            if (v == nullptr) {
                return result;
            }
            const size_t x = v->find('x');
            WindowOptions& window = result.options.window;
            // The npos test has to come first, since the split relies on a real position.
            // "540x960" splits at 3 into "540" and "960"; "540x960x2" fails because its second
            // half, "960x2", is not a whole number.
            if (x == std::string::npos || !ParseValue(v->substr(0, x), window.width) ||
                !ParseValue(v->substr(x + 1), window.height) || window.width < kMinWindowSide ||
                window.height < kMinWindowSide || window.width > kMaxWindowSide ||
                window.height > kMaxWindowSide) {
                result.error = "--window needs a size WxH in pixels, each from " +
                               std::to_string(kMinWindowSide) + " to " +
                               std::to_string(kMaxWindowSide) + " (e.g. 540x960)";
                return result;
            }
        } else if (arg == "--screenshot") {
            const std::string* v = value("a time in seconds and a PNG file");
            double time = 0.0;
            // `value` has already moved `i` to the time, so args[i + 1] is the file here. The
            // finite test is needed because from_chars reads "inf" and "nan", and a NaN would pass
            // the `time < 0` test.
            if (v == nullptr || !ParseValue(*v, time) || !std::isfinite(time) || time < 0 ||
                i + 1 >= args.size() || args[i + 1].empty()) {
                // Replaces the message `value` may have set, so a missing time, a bad time and a
                // missing file all read the same.
                result.error = "--screenshot needs a time in seconds (0 or more) and a PNG file";
                return result;
            }
            result.options.window.screenshotTime = time;
            result.options.window.screenshotFile = args[++i];
        } else if (arg == "--realtime") {
            run.realtime = true;
        } else if (arg == "--data-dir") {
            const std::string* v = value("a folder");
            if (v == nullptr) {
                return result;
            }
            // Stored unchecked, like the script, trace, scene and services values below;
            // RunHeadless reports those it cannot use.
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
        } else if (arg == "--scene") {
            const std::string* v = value("a scene name");
            if (v == nullptr) {
                return result;
            }
            run.scene = *v;
        } else if (arg == "--services") {
            const std::string* v = value("a file");
            if (v == nullptr) {
                return result;
            }
            run.services = *v;
        } else if (arg == "--seed") {
            const std::string* v = value("a number");
            uint32_t seed = 0;
            // Parsing as uint32_t enforces the range: "4294967296" overflows and is refused.
            if (v == nullptr || !ParseValue(*v, seed)) {
                result.error = "--seed needs a whole number from 0 to 4294967295";
                return result;
            }
            // Seed 0 is a real seed, distinct from an absent one, which makes the run draw its
            // own.
            run.seed = seed;
        } else if (arg == "--seconds" || arg == "--fps") {
            // A value that is not a number is kept as an impossible one, so the range check
            // below says what is needed.
            const std::string* v = value("a number");
            if (v == nullptr) {
                return result;
            }
            (arg == "--seconds" ? result.options.window.secondsGiven
                                : result.options.window.fpsGiven) = true;
            if (arg == "--seconds" && !ParseValue(*v, run.seconds)) {
                // Without this reset, "--seconds abc" would keep the default 15 and pass the
                // check.
                run.seconds = 0;
            } else if (arg == "--fps" && !ParseValue(*v, run.fps)) {
                // "59.5" ends up here too: the int parse stops at the point, having stored 59.
                run.fps = 0;
            }
        } else {
            // Values must be separate arguments, so "--seed=7" lands here as well.
            result.error = "unknown argument '" + arg + "' (see --help)";
            return result;
        }
    }
    // Tests whether a time was given, not its value, so a screenshot at 0 seconds also conflicts.
    if (result.options.window.headless && result.options.window.screenshotTime) {
        result.error = "--screenshot draws the window's frame, so it cannot go with --headless";
        return result;
    }
    // Must follow the loop, as the frame limit depends on length and rate together: 3000000
    // seconds pass at 60 fps but not at 1000.
    result.error = CheckRunOptions(run);
    return result;
}

// The defaults, ranges and exit codes are typed out here rather than built from the constants, so
// a change to kMinFps, kMaxFps, the option defaults or the exit codes has to be repeated in this
// text.
std::string HelpText() {
    return "Usage: wingshot [options]\n"
           "\n"
           "A first-person duck-hunting game. Where a display is, it opens a window and runs\n"
           "in real time until the window closes (the mouse is the finger; Escape is back).\n"
           "With --headless, or with no display, it runs without a window: it steps the game\n"
           "in fixed frames, takes input from a script and writes what happens as a trace.\n"
           "\n"
           "Options:\n"
           "  --data-dir DIR   folder for the save file and preferences\n"
           "                   (default: $XDG_DATA_HOME/wingshot or ~/.local/share/wingshot)\n"
           "  --seed N         seed of the random generator (default: drawn afresh; the trace's\n"
           "                   run_started line names it, and the same seed and script give the\n"
           "                   same run)\n"
           "  --headless       run without a window even where a display is\n"
           "  --window WxH     window size in pixels (default 540x960)\n"
           "  --screenshot T FILE\n"
           "                   write the frame shown at T seconds to FILE as PNG (with no\n"
           "                   display an offscreen surface is drawn; the run ends after it\n"
           "                   unless --seconds is given)\n"
           "  --seconds S      stop after S seconds of real time, pauses included (default 15\n"
           "                   headless; a window runs until it closes)\n"
           "  --fps N          frames per second, 3 to 1000 (default 60 headless; a window\n"
           "                   steps real time unless it is given)\n"
           "  --realtime       pace frames to the wall clock (default: as fast as possible)\n"
           "  --script FILE    input script, one line per command at a time in seconds:\n"
           "                   'at 8 click \"Canvas/Home/Money\"', 'at 2 press 540 960',\n"
           "                   'at 2.1 move 600 960', 'at 2.2 release', 'at 3 key Escape',\n"
           "                   'at 4 pause', 'at 5 resume', 'at 9 quit', in a hunt\n"
           "                   'at 8 hold \"HuntCanvas/Fire\"', 'at 8 aim nearest',\n"
           "                   'at 8 aim \"#123\"', and 'from 20 to 80 every 0.5 <command>';\n"
           "                   while paused the game gets no frames and input lines wait for\n"
           "                   the resume (examples: app/examples/ in the source tree)\n"
           "  --trace FILE|-   write the JSON-lines trace to FILE, or to standard output\n"
           "  --scene NAME     start in that scene of the build list instead of the loading\n"
           "                   scene (an unknown name is refused with the list of names)\n"
           "  --services FILE  how the device services behave (ads, remote values, network,\n"
           "                   notifications, review): a JSON file (default: services.json in\n"
           "                   the data folder; without it every ad fills after a short delay\n"
           "                   and the network is up)\n"
           "  --version        print the version and exit\n"
           "  --help           print this help and exit\n"
           "\n"
           "Environment:\n"
           "  WINGSHOT_ASSETS  folder of the configuration assets (weapons.json, sounds.json,\n"
           "                   pool_table.json, kit_weapons.json, notifications.json);\n"
           "                   default: the source tree's assets folder\n"
           "\n"
           "Exit status: 0 for a good run; 1 when the game could not start (e.g. an unusable\n"
           "weapon catalogue), the progress could not be saved or the trace could not be\n"
           "written; 2 for bad arguments, a bad script or a bad services file.\n";
}

}  // namespace app
