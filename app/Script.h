#pragma once
// The headless runner's input script: one command a line, each at a time in seconds of the run's
// real clock.
//
//   at 7.5 click "Canvas/Home/Money"  press and release at the centre of that widget, as a finger
//   at 8 hold "HuntCanvas/Fire"       press there as click does, and stay down until a release
//   at 8 aim "DecorativeDucks/Duck1" turn the player's view straight at that object
//   at 8 aim "#123"                   ... at the active object whose instance id is 123, as the
//                                     trace's `id` fields print it
//   at 8 aim nearest                  ... at the duck, active and not shot, nearest the player's
//                                     camera when the line is applied (a bare word: "nearest"
//                                     in quotes is an object's path)
//   at 2 press 540 960                finger down at screen pixels (origin bottom-left; each a
//                                     finite number a float can hold)
//   at 2.1 move 600 960               finger moves
//   at 2.2 release                    finger up
//   at 3 key Escape                   key down, then up the next frame
//   at 4 pause | at 5 resume | at 9 quit
//   from 20 to 80 every 0.5 aim nearest
//                                     any command but another repetition, at 20, 20.5, 21, ...
//                                     up to 80: the times are START + k * STEP while they reach no
//                                     further than END, at most 100000 of them
//   # a comment, also after a command
//
// A script expands to at most 1000000 commands in all.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct ScriptCommand {
    enum class Kind { Click, Hold, Aim, Press, Move, Release, Key, Pause, Resume, Quit };
    double time = 0.0;  // seconds of real time since the start of the run
    Kind kind = Kind::Pause;
    // What an Aim line names: an object path, an instance id or the nearest live duck.
    enum class Target { Path, Id, NearestDuck };
    std::string path;  // Click, Hold: the widget's object path; Aim: what the line names, as
                       // written ("#123", "nearest" or the object's path)
    Target target = Target::Path;
    int id = 0;      // Aim at an Id: the instance id, positive
    float x = 0.0f;  // Press, Move: screen pixels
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
