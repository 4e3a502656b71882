#include "app/Script.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/input/KeyCode.h"

namespace app {

namespace {

// The most commands one `from` line may give, and the most a whole script may expand to: a
// mistyped step must not make the runner hold millions of lines before the game starts.
constexpr double kMaxRepetitions = 100000;
constexpr size_t kMaxCommands = 1000000;

struct Word {
    std::string text;
    bool quoted = false;  // written in double quotes: never a keyword such as `nearest`
};

// Splits a line into words; a double-quoted word may hold spaces. `#` outside quotes ends it.
bool Tokenize(std::string_view line, std::vector<Word>& words, std::string& error) {
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            const size_t end = line.find('"', i + 1);
            if (end == std::string_view::npos) {
                error = "unterminated quote";
                return false;
            }
            words.push_back({std::string(line.substr(i + 1, end - i - 1)), true});
            i = end + 1;
        } else {
            size_t end = i;
            while (end < line.size() && line[end] != ' ' && line[end] != '\t' &&
                   line[end] != '\r' && line[end] != '#') {
                ++end;
            }
            words.push_back({std::string(line.substr(i, end - i)), false});
            i = end;
        }
    }
    return true;
}

bool ParseNumber(const std::string& word, double& out) {
    const char* first = word.data();
    const char* last = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && ptr == last && std::isfinite(out);
}

// A time of the script: a finite number of seconds, 0 or more.
bool ParseTime(const std::string& word, double& out) {
    return ParseNumber(word, out) && out >= 0;
}

// A screen coordinate is a float: a double beyond its range would narrow to an infinity, which the
// input layer refuses in the middle of the run.
bool ParseCoordinate(const std::string& word, float& out) {
    double number = 0.0;
    if (!ParseNumber(word, number) || std::abs(number) > FLT_MAX) {
        return false;
    }
    out = static_cast<float>(number);
    return true;
}

// "#123": a positive instance id in decimal digits, within an id's range.
bool ParseInstanceId(const std::string& word, int& out) {
    if (word.size() < 2 || word[0] != '#') {
        return false;
    }
    for (size_t i = 1; i < word.size(); ++i) {
        if (word[i] < '0' || word[i] > '9') {
            return false;
        }
    }
    auto [ptr, ec] = std::from_chars(word.data() + 1, word.data() + word.size(), out);
    return ec == std::errc() && ptr == word.data() + word.size() && out > 0;
}

// The command itself, from its verb `w[first]` on; the time is set by the caller.
std::string ParseVerb(const std::vector<Word>& w, size_t first, ScriptCommand& cmd) {
    using Kind = ScriptCommand::Kind;
    const std::string& verb = w[first].text;
    const size_t args = w.size() - first - 1;
    const auto arg = [&](size_t i) -> const std::string& { return w[first + 1 + i].text; };
    auto expectArgs = [&](size_t n, const char* form) -> std::string {
        return args == n ? std::string() : "'" + verb + "' takes " + form;
    };
    if (verb == "click" || verb == "hold" || verb == "aim") {
        cmd.kind = verb == "click" ? Kind::Click : verb == "hold" ? Kind::Hold : Kind::Aim;
        const bool aim = cmd.kind == Kind::Aim;
        if (auto e = expectArgs(1, aim ? "one object path, e.g. aim \"DecorativeDucks/Duck1\", an "
                                         "object id, e.g. aim \"#12\", or nearest"
                                       : "one widget path, e.g. click \"Canvas/Button\"");
            !e.empty()) {
            return e;
        }
        if (arg(0).empty()) {
            return "'" + verb + "' needs " + (aim ? "an object path" : "a widget path");
        }
        cmd.path = arg(0);
        if (aim && !w[first + 1].quoted && cmd.path == "nearest") {
            cmd.target = ScriptCommand::Target::NearestDuck;
        } else if (aim && w[first + 1].quoted && cmd.path[0] == '#') {
            if (!ParseInstanceId(cmd.path, cmd.id)) {
                return "'" + cmd.path +
                       "' is not an object id (a # and a positive whole number, e.g. \"#12\")";
            }
            cmd.target = ScriptCommand::Target::Id;
        }
    } else if (verb == "press" || verb == "move") {
        cmd.kind = verb == "press" ? Kind::Press : Kind::Move;
        if (auto e = expectArgs(2, "two numbers, X and Y in screen pixels"); !e.empty()) {
            return e;
        }
        if (!ParseCoordinate(arg(0), cmd.x) || !ParseCoordinate(arg(1), cmd.y)) {
            return "'" + verb +
                   "' takes two numbers, X and Y in screen pixels, within a float's range";
        }
    } else if (verb == "key") {
        cmd.kind = Kind::Key;
        if (auto e = expectArgs(1, "one key name, e.g. key Escape"); !e.empty()) {
            return e;
        }
        if (!engine::KeyCodeFromName(arg(0))) {
            return "unknown key '" + arg(0) + "'";
        }
        cmd.key = arg(0);
    } else if (verb == "release" || verb == "pause" || verb == "resume" || verb == "quit") {
        cmd.kind = verb == "release"  ? Kind::Release
                   : verb == "pause"  ? Kind::Pause
                   : verb == "resume" ? Kind::Resume
                                      : Kind::Quit;
        if (auto e = expectArgs(0, "nothing more"); !e.empty()) {
            return e;
        }
    } else {
        return "unknown command '" + verb + "'";
    }
    return {};
}

// One line of the script: its command at `command.time` and `count - 1` more, `step` seconds
// apart (START + k * STEP).
struct Repetition {
    ScriptCommand command;
    double step = 0.0;
    int count = 1;
};

std::string ParseLine(const std::vector<Word>& w, Repetition& out) {
    ScriptCommand& cmd = out.command;
    if (w[0].text == "at") {
        if (w.size() < 3) {
            return "expected 'at TIME COMMAND'";
        }
        if (!ParseTime(w[1].text, cmd.time)) {
            return "'" + w[1].text + "' is not a time in seconds (a number of 0 or more)";
        }
        return ParseVerb(w, 2, cmd);
    }
    if (w[0].text != "from") {
        return "expected 'at TIME COMMAND' or 'from START to END every STEP COMMAND', found '" +
               w[0].text + "'";
    }
    if (w.size() < 7 || w[2].text != "to" || w[4].text != "every") {
        return "expected 'from START to END every STEP COMMAND'";
    }
    double& start = cmd.time;
    double end = 0.0;
    double& step = out.step;
    if (!ParseTime(w[1].text, start)) {
        return "'" + w[1].text + "' is not a start time in seconds (a number of 0 or more)";
    }
    if (!ParseTime(w[3].text, end)) {
        return "'" + w[3].text + "' is not an end time in seconds (a number of 0 or more)";
    }
    if (end < start) {
        return "the end time " + w[3].text + " comes before the start time " + w[1].text;
    }
    if (!ParseNumber(w[5].text, step) || step <= 0) {
        return "'" + w[5].text + "' is not a step in seconds (a number greater than 0)";
    }
    if (w[6].text == "from" || w[6].text == "at") {
        return "a repetition repeats one command, not another '" + w[6].text + "'";
    }
    if (auto e = ParseVerb(w, 6, cmd); !e.empty()) {
        return e;
    }
    // The repetitions are START + k * STEP for k = 0..n. n comes from the quotient, with a
    // billionth of a step to spare, so that a last time that lands on END in decimal still counts
    // when the binary STEP falls a hair short: "from 0 to 0.3 every 0.1" is four commands.
    const double steps = (end - start) / step + 1e-9;
    if (!(steps < kMaxRepetitions)) {
        return "the repetition gives more than 100000 commands";
    }
    out.count = static_cast<int>(std::floor(steps)) + 1;
    return {};
}

}  // namespace

ScriptParseResult ParseScript(std::string_view text) {
    ScriptParseResult result;
    int lineNumber = 0;
    size_t start = 0;
    // Every line is read before any is expanded, so that a script refused for its size costs no
    // more than its text.
    std::vector<Repetition> lines;
    size_t total = 0;
    const auto fail = [&](const std::string& error) {
        result.error = "line " + std::to_string(lineNumber) + ": " + error;
    };
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view line = text.substr(start, end - start);
        ++lineNumber;
        start = end + 1;
        std::vector<Word> words;
        std::string error;
        if (!Tokenize(line, words, error)) {
            fail(error);
            return result;
        }
        if (words.empty()) {
            continue;
        }
        Repetition& parsed = lines.emplace_back();
        parsed.command.line = lineNumber;
        error = ParseLine(words, parsed);
        total += static_cast<size_t>(parsed.count);
        if (error.empty() && total > kMaxCommands) {
            error = "the script gives more than 1000000 commands in all";
        }
        if (!error.empty()) {
            fail(error);
            return result;
        }
    }
    result.commands.reserve(total);
    for (const Repetition& line : lines) {
        for (int k = 0; k < line.count; ++k) {
            ScriptCommand& cmd = result.commands.emplace_back(line.command);
            cmd.time = line.command.time + k * line.step;
        }
    }
    std::stable_sort(
        result.commands.begin(), result.commands.end(),
        [](const ScriptCommand& a, const ScriptCommand& b) { return a.time < b.time; });
    return result;
}

ScriptParseResult LoadScript(const std::string& path) {
    ScriptParseResult result;
    std::error_code ignored;
    // A folder opens as a stream on this system and then reads as nothing.
    if (std::filesystem::is_directory(path, ignored)) {
        result.error = "cannot read script '" + path + "': it is a folder";
        return result;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in) {
        text << in.rdbuf();
    }
    if (!in || in.bad()) {
        result.error = "cannot read script '" + path + "'";
        return result;
    }
    result = ParseScript(text.str());
    if (!result.error.empty()) {
        result.error = path + ": " + result.error;
    }
    return result;
}

}  // namespace app
