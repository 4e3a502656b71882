/*
 * Checks the text format of input scripts: script text goes through app::ParseScript, and the
 * resulting commands, or the error that replaces them, are compared with what is written out here.
 * A good script yields commands sorted by time, each remembering the line it came from, and a bad
 * one yields a message and no commands. The tests mostly run tables of small scripts through one
 * loop, with the script text or path added to most messages so a failing row can be identified.
 * Later tests cover repetitions, the limits on how far they may expand, and app::LoadScript on
 * paths that cannot be read.
 */
#include "app/Script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Kind = app::ScriptCommand::Kind;
using Target = app::ScriptCommand::Target;

// The script mixes a comment line, a trailing comment, a blank line, a CRLF ending and quoted
// paths with spaces, and its lines are deliberately out of time order. The indexes below are
// therefore positions after sorting: 2, 2.1, 2.2, 3, 4, 5, 7.5, 8, 8.5, 9.
TEST(ScriptTest, ParsesEveryCommandInTimeOrder) {
    const auto r = app::ParseScript(
        "# start-up\n"
        "at 7.5 click \"Canvas/Home Screen/Play\"  # the play button\n"
        "at 2 press 540 960\n"
        "at 2.1 move 600.5 960\n"
        "\n"
        "at 2.2 release\n"
        "at 3 key Escape\n"
        "at 4 pause\r\n"
        "at 5 resume\n"
        "at 9 quit\n"
        "at 8.5 hold \"HuntCanvas/Fire\"\n"
        "at 8 aim \"Field/Practice Target\"\n");
    // The assertions on error and size stop the test here on failure, so the indexing below never
    // reads past the end of the vector.
    ASSERT_TRUE(r.error.empty()) << r.error;
    ASSERT_EQ(r.commands.size(), 10u);
    EXPECT_EQ(r.commands[0].kind, Kind::Press);
    EXPECT_FLOAT_EQ(r.commands[1].x, 600.5f);
    EXPECT_EQ(r.commands[3].key, "Escape");
    // The click is written first but is due at 7.5, after six earlier commands, so it lands at
    // index 6.
    EXPECT_EQ(r.commands[6].kind, Kind::Click);
    EXPECT_EQ(r.commands[6].path, "Canvas/Home Screen/Play");
    // Lines are counted from 1 in the source text and comment lines count too: the click stands
    // below the opening comment, hence 2 despite its sorted place.
    EXPECT_EQ(r.commands[6].line, 2);
    EXPECT_EQ(r.commands[7].kind, Kind::Aim);
    EXPECT_EQ(r.commands[7].path, "Field/Practice Target");
    EXPECT_EQ(r.commands[8].kind, Kind::Hold);
    EXPECT_EQ(r.commands[8].path, "HuntCanvas/Fire");
    EXPECT_EQ(r.commands[9].kind, Kind::Quit);
}

// None of these texts ends in a newline, so each row also checks that a last line without one is
// still parsed.
TEST(ScriptTest, LinesAtTheEdgesOfTheFormParse) {
    struct Case {
        const char* text;
        Kind kind;
        double time;
        float x;
    };
    // A # ends the command even with no space before it, as in "pause#". 3.4e38 lies just under
    // the largest float, about 3.4028e38, so it must be accepted, while the next test refuses
    // 5E40.
    const Case cases[] = {
        {"at 0 pause", Kind::Pause, 0.0, 0.0f},
        {"at 1 pause# later", Kind::Pause, 1.0, 0.0f},
        {"at 1.5 quit#", Kind::Quit, 1.5, 0.0f},
        {"at 2 press 3.4e38 -3.4e38", Kind::Press, 2.0, 3.4e38f},
    };
    for (const auto& c : cases) {
        const auto r = app::ParseScript(c.text);
        ASSERT_TRUE(r.error.empty()) << c.text << " -> " << r.error;
        ASSERT_EQ(r.commands.size(), 1u) << c.text;
        EXPECT_EQ(r.commands[0].kind, c.kind) << c.text;
        EXPECT_EQ(r.commands[0].time, c.time) << c.text;
        // Commands without a position are expected to leave x at 0, which is why the pause and
        // quit rows can share this check.
        EXPECT_EQ(r.commands[0].x, c.x) << c.text;
    }
}

TEST(ScriptTest, BadLinesNameTheLineAndTheReason) {
    struct Case {
        const char* text;
        // A piece of the message that must appear in it; many rows give only its beginning.
        const char* error;
    };
    const Case cases[] = {
        {"at x pause", "line 1: 'x' is not a time in seconds"},
        {"at -1 pause", "line 1: '-1' is not a time"},
        {"\nafter 2 pause",
         "line 2: expected 'at TIME COMMAND' or 'from START to END every STEP COMMAND', found "
         "'after'"},
        {"at 2", "line 1: expected 'at TIME COMMAND'"},
        {"at 2 jump", "line 1: unknown command 'jump'"},
        {"at 2 press 10", "line 1: 'press' takes two numbers"},
        {"at 2 move a b", "line 1: 'move' takes two numbers"},
        // A double that narrows to an infinite float would stop the run once applied.
        {"at 9 press 5E40 6", "line 1: 'press' takes two numbers"},
        {"at 1 pause\nat 2 move 1 -1e39", "line 2: 'move' takes two numbers"},
        {"at 2 press 1 inf", "line 1: 'press' takes two numbers"},
        {"at 2 press nan 1", "line 1: 'press' takes two numbers"},
        {"at 1e999 pause", "line 1: '1e999' is not a time"},
        {"at inf pause", "line 1: 'inf' is not a time"},
        {"at 2 key Hyper", "line 1: unknown key 'Hyper'"},
        {"at 2 click \"Canvas/Play", "line 1: unterminated quote"},
        {"at 2 click", "line 1: 'click' takes one widget path"},
        {"at 2 click \"\"", "line 1: 'click' needs a widget path"},
        {"at 2 hold A B", "line 1: 'hold' takes one widget path"},
        {"at 2 hold \"\"", "line 1: 'hold' needs a widget path"},
        {"at 2 aim", "line 1: 'aim' takes one object path"},
        {"at 2 aim \"\"", "line 1: 'aim' needs an object path"},
        {"at 2 pause now", "line 1: 'pause' takes nothing more"},
        {"at 2 aim nearest duck", "line 1: 'aim' takes one object path"},
        // An id is a # and a positive whole number within an instance id's range.
        {"at 2 aim \"#\"", "line 1: '#' is not an object id"},
        {"at 2 aim \"#0\"", "line 1: '#0' is not an object id"},
        {"at 2 aim \"#-3\"", "line 1: '#-3' is not an object id"},
        {"at 2 aim \"#+3\"", "line 1: '#+3' is not an object id"},
        {"at 2 aim \"#1.5\"", "line 1: '#1.5' is not an object id"},
        {"at 2 aim \"#12a\"", "line 1: '#12a' is not an object id"},
        {"at 2 aim \"# 12\"", "line 1: '# 12' is not an object id"},
        {"at 2 aim \"#2147483648\"", "line 1: '#2147483648' is not an object id"},
        {"at 1 pause\nat 2 aim \"#\"", "line 2: '#' is not an object id"},
        // Repetitions.
        {"from 0 to 2 every 1", "line 1: expected 'from START to END every STEP COMMAND'"},
        {"from 0 until 2 every 1 pause", "line 1: expected 'from START to END every STEP"},
        {"from 0 to 2 each 1 pause", "line 1: expected 'from START to END every STEP"},
        {"from x to 2 every 1 pause", "line 1: 'x' is not a start time in seconds"},
        {"from -1 to 2 every 1 pause", "line 1: '-1' is not a start time"},
        {"from inf to inf every 1 pause", "line 1: 'inf' is not a start time"},
        {"from 0 to nan every 1 pause", "line 1: 'nan' is not an end time"},
        {"from 0 to 1e999 every 1 pause", "line 1: '1e999' is not an end time"},
        {"from 3 to 2.5 every 1 pause", "line 1: the end time 2.5 comes before the start time 3"},
        {"from 0 to 2 every 0 pause", "line 1: '0' is not a step in seconds"},
        {"from 0 to 2 every -0.5 pause", "line 1: '-0.5' is not a step"},
        {"from 0 to 2 every inf pause", "line 1: 'inf' is not a step"},
        {"from 0 to 2 every x pause", "line 1: 'x' is not a step"},
        {"from 0 to 100000 every 1 pause", "line 1: the repetition gives more than 100000"},
        {"from 0 to 1 every 1e-300 pause", "line 1: the repetition gives more than 100000"},
        {"from 0 to 1 every 1 from 2 to 3 every 1 pause",
         "line 1: a repetition repeats one command, not another 'from'"},
        {"from 0 to 1 every 1 at 2 pause", "line 1: a repetition repeats one command, not"},
        {"from 0 to 1 every 1 jump", "line 1: unknown command 'jump'"},
        {"from 0 to 1 every 1 aim \"#x\"", "line 1: '#x' is not an object id"},
        {"at 1 pause\nfrom 0 to 1 every 1 press 1", "line 2: 'press' takes two numbers"},
    };
    for (const auto& c : cases) {
        const auto r = app::ParseScript(c.text);
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.text << " -> " << r.error;
        // One bad line discards the whole script: in "at 1 pause\nat 2 move 1 -1e39" the first
        // line is valid, yet no command may come back.
        EXPECT_TRUE(r.commands.empty());
    }
}

TEST(ScriptTest, AnAimNamesAPathAnIdOrTheNearestDuck) {
    struct Case {
        const char* text;
        Target target;
        const char* path;  // as the trace names it
        // Stays 0 unless the target is an id; valid ids start at 1, so 0 cannot be mistaken for
        // one.
        int id;
    };
    // The id is read as a number while the path keeps the text as written: "#0012" gives id 12 but
    // path "#0012". 2147483647 is the largest id accepted.
    const Case cases[] = {
        {"at 1 aim \"Field/Target\"", Target::Path, "Field/Target", 0},
        {"at 1 aim Target", Target::Path, "Target", 0},
        {"at 1 aim \"#12\"", Target::Id, "#12", 12},
        {"at 1 aim \"#0012\"", Target::Id, "#0012", 12},
        {"at 1 aim \"#2147483647\"", Target::Id, "#2147483647", 2147483647},
        {"at 1 aim nearest", Target::NearestDuck, "nearest", 0},
        {"at 1 aim nearest # the live one", Target::NearestDuck, "nearest", 0},
        // Quoted, the word is a path: an object may be called so.
        {"at 1 aim \"nearest\"", Target::Path, "nearest", 0},
        // Only an aim takes an id: a widget called "#3" is clicked by its path.
        {"at 1 click \"#3\"", Target::Path, "#3", 0},
    };
    for (const Case& c : cases) {
        const auto r = app::ParseScript(c.text);
        ASSERT_TRUE(r.error.empty()) << c.text << " -> " << r.error;
        ASSERT_EQ(r.commands.size(), 1u) << c.text;
        EXPECT_EQ(r.commands[0].target, c.target) << c.text;
        EXPECT_EQ(r.commands[0].path, c.path) << c.text;
        EXPECT_EQ(r.commands[0].id, c.id) << c.text;
    }
}

// The times of a script's commands, in their order.
std::vector<double> Times(const app::ScriptParseResult& r) {
    std::vector<double> times;
    for (const app::ScriptCommand& command : r.commands) {
        times.push_back(command.time);
    }
    return times;
}

TEST(ScriptTest, ARepetitionGivesItsCommandAtEachStepUpToTheEnd) {
    struct Case {
        const char* text;
        // The expected times are written as the same arithmetic the parser is held to, such as
        // 20.1 + 0.5, because a rounded literal like 20.6 could differ in the last bit.
        std::vector<double> times;
    };
    // The end is included when a step lands on it, so "from 5 to 5" gives one command. A step that
    // would pass it is dropped: from 1 to 1.9 by 1, the next time would be 2, leaving only 1.
    const Case cases[] = {
        {"from 20 to 22 every 0.5 aim nearest", {20.0, 20.5, 21.0, 21.5, 22.0}},
        {"from 20.1 to 21 every 0.5 click \"HuntCanvas/Fire\"", {20.1, 20.1 + 0.5}},
        {"from 5 to 5 every 1 quit", {5.0}},
        {"from 1 to 1.9 every 1 release", {1.0}},
        // START + k * STEP: ten additions of 0.1 fall short of 1, ten times 0.1 does not.
        {"from 0 to 1 every 0.1 pause",
         {0.0, 0.1, 2 * 0.1, 3 * 0.1, 4 * 0.1, 5 * 0.1, 6 * 0.1, 7 * 0.1, 8 * 0.1, 9 * 0.1, 1.0}},
        // 3 * 0.1 lies a hair beyond 0.3: the end still counts as reached.
        {"from 0 to 0.3 every 0.1 resume", {0.0, 0.1, 2 * 0.1, 3 * 0.1}},
    };
    for (const Case& c : cases) {
        const auto r = app::ParseScript(c.text);
        ASSERT_TRUE(r.error.empty()) << c.text << " -> " << r.error;
        // Compares the doubles exactly, so a parser that summed the steps one by one would fail on
        // the 0.1 row.
        EXPECT_EQ(Times(r), c.times) << c.text;
        for (const app::ScriptCommand& command : r.commands) {
            // Every command made by a repetition carries the line of its "from", here the only
            // line.
            EXPECT_EQ(command.line, 1) << c.text;
        }
    }
    // The largest repetition allowed: 0 to 99999 inclusive is exactly 100000 commands. One more is
    // refused in the table of bad lines.
    const auto most = app::ParseScript("from 0 to 99999 every 1 key Escape");
    ASSERT_TRUE(most.error.empty()) << most.error;
    ASSERT_EQ(most.commands.size(), 100000u);
    EXPECT_EQ(most.commands.back().time, 99999.0);
    EXPECT_EQ(most.commands.back().key, "Escape");
}

TEST(ScriptTest, RepetitionsMergeIntoTheTimeOrderInLineOrderForEqualTimes) {
    const auto r = app::ParseScript(
        "from 1 to 3 every 1 key Escape\n"
        "at 2 pause\n"
        "at 0 quit\n"
        "from 2 to 2.5 every 1 aim nearest\n");
    ASSERT_TRUE(r.error.empty()) << r.error;
    std::vector<std::pair<double, int>> order;
    for (const app::ScriptCommand& command : r.commands) {
        // Pairing time with line makes the order among equal times visible, which the times alone
        // would not show.
        order.emplace_back(command.time, command.line);
    }
    const std::vector<std::pair<double, int>> expected = {{0.0, 3}, {1.0, 1}, {2.0, 1},
                                                          {2.0, 2}, {2.0, 4}, {3.0, 1}};
    EXPECT_EQ(order, expected);
}

TEST(ScriptTest, AScriptThatExpandsBeyondAMillionCommandsIsRefused) {
    std::string text;
    // Each line gives the 100000 commands one repetition may have. Ten lines reach exactly
    // 1000000, which is still allowed, so the eleventh is the one that crosses the limit and is
    // named in the error.
    for (int line = 0; line < 11; ++line) {
        text += "from 0 to 99999 every 1 pause\n";
    }
    const auto r = app::ParseScript(text);
    EXPECT_EQ(r.error, "line 11: the script gives more than 1000000 commands in all");
    EXPECT_TRUE(r.commands.empty());
}

TEST(ScriptTest, AFileThatCannotBeReadIsAnErrorNamingIt) {
    // A folder that exists, so this row exercises the folder message and not the one for a path
    // that is absent.
    const std::string folder = ::testing::TempDir();
    struct Case {
        std::string path;
        std::string error;
    };
    const Case cases[] = {
        {"/nonexistent/wingshot.script", "cannot read script '/nonexistent/wingshot.script'"},
        {folder, "cannot read script '" + folder + "': it is a folder"},
    };
    for (const Case& c : cases) {
        const auto r = app::LoadScript(c.path);
        // The whole message is compared, with no line number in front, since the failure concerns
        // the file and not a line of it.
        EXPECT_EQ(r.error, c.error);
        EXPECT_TRUE(r.commands.empty());
    }
}

}  // namespace
