// The wingshot binary as a user runs it.

#include <filesystem>
#include <fstream>
#include <string>

#include "AppTestSupport.h"

namespace {

using apptest::ProcessResult;
using apptest::RunWingshot;

// Gives the tests below their own `dir`, so scripts, saves and traces of one test cannot reach
// another.
class BinaryTest : public apptest::FolderTest {};

TEST_F(BinaryTest, HelpAndVersion) {
    const ProcessResult help = RunWingshot("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--script FILE"), std::string::npos);
    EXPECT_NE(help.output.find("WINGSHOT_ASSETS"), std::string::npos);
    EXPECT_NE(help.output.find("--services FILE"), std::string::npos);
    EXPECT_NE(help.output.find("notifications.json"), std::string::npos);
    const ProcessResult version = RunWingshot("--version");
    EXPECT_EQ(version.exitCode, 0);
    // A search with rfind from position 0 can match only at the very start, so this checks the
    // prefix.
    EXPECT_EQ(version.output.rfind("wingshot ", 0), 0u);
}

TEST_F(BinaryTest, RunsAScriptAndWritesTheTrace) {
    // The temporary stream closes at the end of the statement, so the script is complete on disk
    // before the binary starts.
    std::ofstream(dir / "s.txt") << "at 0.5 pause\nat 0.6 resume\n";
    const ProcessResult r =
        RunWingshot("--data-dir " + (dir / "data").string() + " --seconds 1 --script " +
                    (dir / "s.txt").string() + " --trace " + (dir / "t.jsonl").string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::ifstream in(dir / "t.jsonl");
    const std::string trace((std::istreambuf_iterator<char>(in)), {});
    // The trace is searched as plain text, so these checks also depend on the JSON having no space
    // after the colon.
    EXPECT_NE(trace.find("\"event\":\"run_started\""), std::string::npos) << trace;
    EXPECT_NE(trace.find("\"event\":\"application_paused\""), std::string::npos);
    EXPECT_NE(trace.find("\"event\":\"run_ended\""), std::string::npos);
}

// Covers scripts with bad content, scripts that cannot be read and option values out of range.
// Exit code 2 marks input that was refused, as opposed to the 1 of a run that failed.
TEST_F(BinaryTest, BadInputExitsWithTwoAndSaysWhy) {
    std::ofstream(dir / "bad.txt") << "at 1 fly\n";
    // 5E40 is well formed as a number but lies beyond the largest float, about 3.4e38. The file
    // also ends without a newline, so its last line must still be parsed and reported.
    std::ofstream(dir / "wide.txt") << "at 9 press 5E40 6";
    struct Case {
        std::string args;
        std::string message;
    };
    // The last case asks for 1e12 seconds, which at the default 60 frames a second is 6e13 frames,
    // far above the 2147483647 a 32-bit signed counter can hold.
    const Case cases[] = {
        {"--script " + (dir / "bad.txt").string(), "line 1: unknown command 'fly'"},
        {"--script " + (dir / "wide.txt").string(), "line 1: 'press' takes two numbers"},
        {"--script " + (dir / "missing.txt").string(), "cannot read script"},
        {"--script " + dir.string(), "it is a folder"},
        {"--fps 2", "--fps needs a whole number from 3 to 1000"},
        {"--seconds 1e12", "more frames than the game counts"},
    };
    for (const auto& c : cases) {
        const ProcessResult r = RunWingshot("--data-dir " + (dir / "data").string() + " " + c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    }
}

TEST_F(BinaryTest, ARunWhoseProgressOrTraceWasNotWrittenFailsAndSaysSo) {
    // Running as root, a folder where the save's temporary file goes is what blocks the save.
    std::filesystem::create_directories(dir / "blocked" / "DATA_SAVE.tmp");
    struct Case {
        std::string args;
        std::string message;
    };
    // Each case breaks one output and leaves the other writable. On Linux, /dev/full opens
    // normally but fails writes with a "no space left" error, so the trace fails while the data
    // folder works; the second case blocks the save and writes its trace normally.
    const Case cases[] = {
        {"--data-dir " + (dir / "data").string() + " --trace /dev/full",
         "wingshot: the trace could not be written to '/dev/full'; it is incomplete"},
        {"--data-dir " + (dir / "blocked").string() + " --trace " + (dir / "t.jsonl").string(),
         "wingshot: progress was not saved: the last write of " +
             (dir / "blocked" / "DATA_SAVE").string() + " failed"},
    };
    for (const Case& c : cases) {
        const ProcessResult r = RunWingshot("--seconds 1 " + c.args);
        // The input was valid here, so the code is 1, not 2, and the message must name the file
        // that was lost.
        EXPECT_EQ(r.exitCode, 1) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    }
}

// Works in two runs on one data folder: the first, with the normal assets, makes a save, and the
// second, with an empty catalogue, must stop without changing a byte of it.
TEST_F(BinaryTest, AnUnusableWeaponCatalogueStopsTheGameAndLeavesTheSaveAlone) {
    const std::filesystem::path data = dir / "data";
    ASSERT_EQ(RunWingshot("--seconds 0.5 --data-dir " + data.string()).exitCode, 0);
    const std::string saved = apptest::ReadBytes(data / "DATA_SAVE");
    // ReadBytes gives an empty string for a file it cannot read, so without this check the
    // comparison at the end could match two missing saves.
    ASSERT_FALSE(saved.empty());

    const std::filesystem::path assets = dir / "assets";
    std::filesystem::create_directories(assets);
    // The other asset files are copied unchanged, so that the weapon catalogue is the one thing
    // wrong with this folder.
    for (const char* file : {"sounds.json", "pool_table.json"}) {
        std::filesystem::copy_file(std::filesystem::path(WINGSHOT_ASSETS_DIR) / file,
                                   assets / file);
    }
    // This is valid JSON with an empty list, so it gets past parsing and is refused for its number
    // of weapons.
    std::ofstream(assets / "weapons.json") << R"({ "weapons": [] })";
    const ProcessResult r = RunWingshot(
        "--seconds 1 --data-dir " + data.string() + " --trace " + (dir / "t.jsonl").string(),
        "WINGSHOT_ASSETS=" + assets.string());
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("wingshot: the weapon catalogue " + (assets / "weapons.json").string() +
                            " cannot be used"),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("the catalogue needs at least two"), std::string::npos) << r.output;
    EXPECT_EQ(apptest::ReadBytes(data / "DATA_SAVE"), saved);
    const std::string trace = apptest::ReadBytes(dir / "t.jsonl");
    // Neither event may appear: the game has to stop before it loads a scene or writes progress.
    EXPECT_EQ(trace.find("save_written"), std::string::npos) << trace;
    EXPECT_EQ(trace.find("scene_loaded"), std::string::npos) << trace;
}

}  // namespace
