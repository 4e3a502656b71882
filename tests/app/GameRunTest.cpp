// The wingshot binary running the game: a scripted first run as its trace tells it, and a bad
// script refused before the game starts.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

struct Result {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

Result RunWingshot(const std::string& args) {
    Result result;
    const std::string command = std::string(WINGSHOT_BINARY) + " " + args + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    std::array<char, 4096> buffer{};
    size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        result.output.append(buffer.data(), n);
    }
    const int status = ::pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

class GameRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("wingshot-game-run-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::vector<nlohmann::json> ReadTrace() const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(dir / "trace.jsonl");
        std::string line;
        while (std::getline(in, line)) {
            lines.push_back(nlohmann::json::parse(line));
        }
        return lines;
    }
    std::string Args(double seconds) const {
        return "--data-dir " + (dir / "data").string() + " --seconds " + std::to_string(seconds) +
               " --script " + (dir / "script.txt").string() + " --trace " +
               (dir / "trace.jsonl").string();
    }

    std::filesystem::path dir;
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
    const Result r = RunWingshot(Args(11.5));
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
    const Result r = RunWingshot(Args(2));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find("line 2"), std::string::npos) << r.output;
    EXPECT_FALSE(std::filesystem::exists(dir / "trace.jsonl"));
    EXPECT_FALSE(std::filesystem::exists(dir / "data" / "DATA_SAVE"));
}

}  // namespace
