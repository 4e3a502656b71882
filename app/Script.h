#pragma once
// The headless runner's input script: one command a line, each at a time in seconds of the run's
// real clock.
//
//   at 7.5 click "Canvas/Home/Money"  press and release at the centre of that widget, as a finger
//   at 8 hold "HuntCanvas/Fire"       press there as click does, and stay down until a release
//   at 8 aim "PracticeTarget"         turn the player's view straight at that object
//   at 2 press 540 960                finger down at screen pixels (origin bottom-left; each a
//                                     finite number a float can hold)
//   at 2.1 move 600 960               finger moves
//   at 2.2 release                    finger up
//   at 3 key Escape                   key down, then up the next frame
//   at 4 pause | at 5 resume | at 9 quit
//   # a comment, also after a command

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct ScriptCommand {
    enum class Kind { Click, Hold, Aim, Press, Move, Release, Key, Pause, Resume, Quit };
    double time = 0.0;  // seconds of real time since the start of the run
    Kind kind = Kind::Pause;
    std::string path;  // Click, Hold: the widget's object path; Aim: the object's
    float x = 0.0f;    // Press, Move: screen pixels
    float y = 0.0f;
    std::string key;  // Key: the key's name
    int line = 0;     // where it came from, for messages
};

struct ScriptParseResult {
    std::vector<ScriptCommand> commands;  // in time order (stable for equal times)
    std::string error;                    // "line N: reason"; empty when the script is good
};

// Parses script text; the first bad line ends the parse with its error.
ScriptParseResult ParseScript(std::string_view text);

// Reads and parses a file; a missing or unreadable file, or a folder, is an error naming it.
ScriptParseResult LoadScript(const std::string& path);

}  // namespace app
