// The wingshot binary running the game: a scripted first run as its trace tells it, and a bad
// script refused before the game starts.

#include "AppTestSupport.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using apptest::ProcessResult;
using apptest::RunWingshot;

class GameRunTest : public apptest::FolderTest {
protected:
    std::vector<nlohmann::json> ReadTrace() const {
        return apptest::ReadTrace(dir / "trace.jsonl");
    }
    std::string Args(double seconds) const {
        return "--data-dir " + (dir / "data").string() + " --seconds " + std::to_string(seconds) +
               " --script " + (dir / "script.txt").string() + " --trace " +
               (dir / "trace.jsonl").string();
    }
};

std::vector<int> FramesOf(const std::vector<nlohmann::json>& trace, const std::string& event) {
    std::vector<int> frames;
    for (const auto& line : trace) {
        if (line["event"] == event) {
            frames.push_back(line["frame"]);
        }
    }
    return frames;
}

TEST_F(GameRunTest, FirstRunTraceShowsStartUpTutorialAndSaves) {
    std::ofstream(dir / "script.txt") << "at 9.5 pause\nat 9.6 resume\n";
    const ProcessResult r = RunWingshot(Args(11.5));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::vector<nlohmann::json> trace = ReadTrace();

    std::vector<std::string> scenes;
    std::vector<std::string> counts;
    bool homeScreen = false;
    for (const auto& line : trace) {
        if (line["event"] == "scene_loaded") {
            scenes.push_back(line["scene"]);
        } else if (line["event"] == "label_set") {
            counts.push_back(line["text"]);
        } else if (line["event"] == "screen_shown" && line["screen"] == "UIScreenHome") {
            homeScreen = true;
        }
    }
    EXPECT_EQ(scenes, (std::vector<std::string>{"LoadingScene", "SimulationScene"}));
    EXPECT_TRUE(homeScreen);
    EXPECT_EQ(counts, (std::vector<std::string>{"9", "8", "7", "6"}));

    // Saved as the fresh record is made (frame 0), on pausing, on resuming and on quitting.
    const std::vector<int> saves = FramesOf(trace, "save_written");
    const std::vector<int> pauses = FramesOf(trace, "application_paused");
    const std::vector<int> quits = FramesOf(trace, "application_quit");
    ASSERT_EQ(pauses.size(), 1u);
    ASSERT_EQ(quits.size(), 1u);
    ASSERT_EQ(saves.size(), 4u) << r.output;
    EXPECT_EQ(saves[0], 0);
    EXPECT_EQ(saves[1], pauses[0]);
    EXPECT_EQ(saves[3], quits[0]);
}

TEST_F(GameRunTest, BadScriptIsRefusedBeforeTheGameStarts) {
    std::ofstream(dir / "script.txt") << "at 1 pause\nat soon quit\n";
    const ProcessResult r = RunWingshot(Args(2));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find("line 2"), std::string::npos) << r.output;
    EXPECT_FALSE(std::filesystem::exists(dir / "trace.jsonl"));
    EXPECT_FALSE(std::filesystem::exists(dir / "data" / "DATA_SAVE"));
}

}  // namespace
