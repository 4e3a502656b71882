// The wingshot binary as a user runs it.

#include <fstream>
#include <string>

#include "AppTestSupport.h"

namespace {

using apptest::ProcessResult;
using apptest::RunWingshot;

class BinaryTest : public apptest::FolderTest {};

TEST_F(BinaryTest, HelpAndVersion) {
    const ProcessResult help = RunWingshot("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--script FILE"), std::string::npos);
    const ProcessResult version = RunWingshot("--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.output.rfind("wingshot ", 0), 0u);
}

TEST_F(BinaryTest, RunsAScriptAndWritesTheTrace) {
    std::ofstream(dir / "s.txt") << "at 0.5 pause\nat 0.6 resume\n";
    const ProcessResult r =
        RunWingshot("--data-dir " + (dir / "data").string() + " --seconds 1 --script " +
                    (dir / "s.txt").string() + " --trace " + (dir / "t.jsonl").string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::ifstream in(dir / "t.jsonl");
    const std::string trace((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(trace.find("\"event\":\"run_started\""), std::string::npos) << trace;
    EXPECT_NE(trace.find("\"event\":\"application_paused\""), std::string::npos);
    EXPECT_NE(trace.find("\"event\":\"run_ended\""), std::string::npos);
}

TEST_F(BinaryTest, BadInputExitsWithTwoAndSaysWhy) {
    std::ofstream(dir / "bad.txt") << "at 1 fly\n";
    struct Case {
        std::string args;
        std::string message;
    };
    const Case cases[] = {
        {"--script " + (dir / "bad.txt").string(), "line 1: unknown command 'fly'"},
        {"--script " + (dir / "missing.txt").string(), "cannot read script"},
        {"--fps 0", "--fps needs a whole number"},
    };
    for (const auto& c : cases) {
        const ProcessResult r = RunWingshot("--data-dir " + (dir / "data").string() + " " + c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    }
}

}  // namespace
