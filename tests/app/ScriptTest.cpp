#include "app/Script.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Kind = app::ScriptCommand::Kind;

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
    ASSERT_TRUE(r.error.empty()) << r.error;
    ASSERT_EQ(r.commands.size(), 10u);
    EXPECT_EQ(r.commands[0].kind, Kind::Press);
    EXPECT_FLOAT_EQ(r.commands[1].x, 600.5f);
    EXPECT_EQ(r.commands[3].key, "Escape");
    EXPECT_EQ(r.commands[6].kind, Kind::Click);
    EXPECT_EQ(r.commands[6].path, "Canvas/Home Screen/Play");
    EXPECT_EQ(r.commands[6].line, 2);
    EXPECT_EQ(r.commands[7].kind, Kind::Aim);
    EXPECT_EQ(r.commands[7].path, "Field/Practice Target");
    EXPECT_EQ(r.commands[8].kind, Kind::Hold);
    EXPECT_EQ(r.commands[8].path, "HuntCanvas/Fire");
    EXPECT_EQ(r.commands[9].kind, Kind::Quit);
}

TEST(ScriptTest, LinesAtTheEdgesOfTheFormParse) {
    struct Case {
        const char* text;
        Kind kind;
        double time;
        float x;
    };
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
        EXPECT_EQ(r.commands[0].x, c.x) << c.text;
    }
}

TEST(ScriptTest, BadLinesNameTheLineAndTheReason) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"at x pause", "line 1: 'x' is not a time in seconds"},
        {"at -1 pause", "line 1: '-1' is not a time"},
        {"\nafter 2 pause", "line 2: expected 'at TIME COMMAND', found 'after'"},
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
    };
    for (const auto& c : cases) {
        const auto r = app::ParseScript(c.text);
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.text << " -> " << r.error;
        EXPECT_TRUE(r.commands.empty());
    }
}

TEST(ScriptTest, AFileThatCannotBeReadIsAnErrorNamingIt) {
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
        EXPECT_EQ(r.error, c.error);
        EXPECT_TRUE(r.commands.empty());
    }
}

}  // namespace
