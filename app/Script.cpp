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

// Splits a line into words; a double-quoted word may hold spaces. `#` outside quotes ends it.
bool Tokenize(std::string_view line, std::vector<std::string>& words, std::string& error) {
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
            words.emplace_back(line.substr(i + 1, end - i - 1));
            i = end + 1;
        } else {
            size_t end = i;
            while (end < line.size() && line[end] != ' ' && line[end] != '\t' &&
                   line[end] != '\r' && line[end] != '#') {
                ++end;
            }
            words.emplace_back(line.substr(i, end - i));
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

std::string ParseCommand(const std::vector<std::string>& w, ScriptCommand& cmd) {
    using Kind = ScriptCommand::Kind;
    if (w[0] != "at") {
        return "expected 'at TIME COMMAND', found '" + w[0] + "'";
    }
    if (w.size() < 3) {
        return "expected 'at TIME COMMAND'";
    }
    if (!ParseNumber(w[1], cmd.time) || cmd.time < 0) {
        return "'" + w[1] + "' is not a time in seconds (a number of 0 or more)";
    }
    const std::string& verb = w[2];
    const size_t args = w.size() - 3;
    auto expectArgs = [&](size_t n, const char* form) -> std::string {
        return args == n ? std::string() : "'" + verb + "' takes " + form;
    };
    if (verb == "click" || verb == "hold" || verb == "aim") {
        cmd.kind = verb == "click" ? Kind::Click : verb == "hold" ? Kind::Hold : Kind::Aim;
        const bool aim = cmd.kind == Kind::Aim;
        if (auto e = expectArgs(1, aim ? "one object path, e.g. aim \"PracticeTarget\""
                                       : "one widget path, e.g. click \"Canvas/Button\"");
            !e.empty()) {
            return e;
        }
        if (w[3].empty()) {
            return "'" + verb + "' needs " + (aim ? "an object path" : "a widget path");
        }
        cmd.path = w[3];
    } else if (verb == "press" || verb == "move") {
        cmd.kind = verb == "press" ? Kind::Press : Kind::Move;
        if (auto e = expectArgs(2, "two numbers, X and Y in screen pixels"); !e.empty()) {
            return e;
        }
        if (!ParseCoordinate(w[3], cmd.x) || !ParseCoordinate(w[4], cmd.y)) {
            return "'" + verb +
                   "' takes two numbers, X and Y in screen pixels, within a float's range";
        }
    } else if (verb == "key") {
        cmd.kind = Kind::Key;
        if (auto e = expectArgs(1, "one key name, e.g. key Escape"); !e.empty()) {
            return e;
        }
        if (!engine::KeyCodeFromName(w[3])) {
            return "unknown key '" + w[3] + "'";
        }
        cmd.key = w[3];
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

}  // namespace

ScriptParseResult ParseScript(std::string_view text) {
    ScriptParseResult result;
    int lineNumber = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view line = text.substr(start, end - start);
        ++lineNumber;
        start = end + 1;
        std::vector<std::string> words;
        std::string error;
        if (!Tokenize(line, words, error)) {
            result.error = "line " + std::to_string(lineNumber) + ": " + error;
            result.commands.clear();
            return result;
        }
        if (words.empty()) {
            continue;
        }
        ScriptCommand cmd;
        cmd.line = lineNumber;
        error = ParseCommand(words, cmd);
        if (!error.empty()) {
            result.error = "line " + std::to_string(lineNumber) + ": " + error;
            result.commands.clear();
            return result;
        }
        result.commands.push_back(std::move(cmd));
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
