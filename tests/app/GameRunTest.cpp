// The wingshot binary running the game: a scripted first run as its trace tells it, the shipped
// example script with every trace line held against the README's table of events, and a bad
// script refused before the game starts.

#include "AppTestSupport.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace {

using apptest::ProcessResult;
using apptest::RunWingshot;

// Drives the wingshot program from outside and judges it by its exit code, its output and the
// files it leaves. A test writes a script into the folder dir, Args names that script, the data
// folder and the trace on the command line, and RunWingshot gives back the exit code and output.
// The trace is read as JSON, one object a line, once the run has ended. ReadmeEvents turns the
// README's table into a map that the second test holds each trace line against.
class GameRunTest : public apptest::FolderTest {
protected:
    std::vector<nlohmann::json> ReadTrace() const {
        return apptest::ReadTrace(dir / "trace.jsonl");
    }
    // The text ends with a complete option, so a test can append more, such as the seed below.
    // std::to_string writes six decimals: 11.5 goes out as 11.500000.
    std::string Args(double seconds) const {
        return "--data-dir " + (dir / "data").string() + " --seconds " + std::to_string(seconds) +
               " --script " + (dir / "script.txt").string() + " --trace " +
               (dir / "trace.jsonl").string() + " --services " + apptest::kServicesNone;
    }
};

// Gives one entry for each matching line, in trace order, so the size is also the event's count.
// An event that never came gives an empty list; check the size before indexing.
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
    // The temporary stream closes at the end of this statement, so the script is fully on disk
    // before the program starts.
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
    // Compares the whole list, so a scene loaded twice, out of order or in addition fails too.
    EXPECT_EQ(scenes, (std::vector<std::string>{"LoadingScene", "SimulationScene"}));
    EXPECT_TRUE(homeScreen);
    EXPECT_EQ(counts, (std::vector<std::string>{"9", "8", "7", "6"}));

    // Saved as the fresh record is made (frame 0), on pausing, on resuming and on quitting.
    const std::vector<int> saves = FramesOf(trace, "save_written");
    const std::vector<int> pauses = FramesOf(trace, "application_paused");
    const std::vector<int> quits = FramesOf(trace, "application_quit");
    ASSERT_EQ(pauses.size(), 1u);
    ASSERT_EQ(quits.size(), 1u);
    // Stops the test here on a wrong count, as the indexing below would run past a shorter list.
    // The third save, the one on resuming, is covered by this count alone.
    ASSERT_EQ(saves.size(), 4u) << r.output;
    EXPECT_EQ(saves[0], 0);
    EXPECT_EQ(saves[1], pauses[0]);
    EXPECT_EQ(saves[3], quits[0]);
}

// The README's table of trace events: each event with the fields it may carry.
std::map<std::string, std::set<std::string>> ReadmeEvents() {
    // If the file can't be opened the loop below reads nothing and the map stays empty, which the
    // caller's size check catches.
    std::ifstream in(std::string(WINGSHOT_SOURCE_DIR) + "/README.md");
    std::map<std::string, std::set<std::string>> events;
    // Collects the words between pairs of backticks: a cell with `x`, `y` gives x and y, and a
    // cell without backticks gives an empty list.
    const auto quoted = [](const std::string& cell) {
        std::vector<std::string> words;
        for (size_t open = cell.find('`'); open != std::string::npos;
             open = cell.find('`', cell.find('`', open + 1) + 1)) {
            const size_t close = cell.find('`', open + 1);
            words.push_back(cell.substr(open + 1, close - open - 1));
        }
        return words;
    };
    bool inTable = false;
    std::string line;
    while (std::getline(in, line)) {
        // rfind with position 0 can match only at the start of the line, so this is a "starts
        // with" test.
        if (line.rfind("| event | fields | when |", 0) == 0) {
            inTable = true;
        } else if (inTable && line.rfind("| `", 0) == 0) {
            // The search starts at 1 to step over the row's leading bar. In "| `press` | `x`, `y`
            // | ..." second is 10 and third is 21, so the events are cut from 1 to 9 and the
            // fields from 11 to 20.
            const size_t second = line.find('|', 1);
            const size_t third = line.find('|', second + 1);
            const std::vector<std::string> fields =
                quoted(line.substr(second + 1, third - second - 1));
            // One row may name several events, which then share its fields. An event named in two
            // rows gets the fields of both.
            for (const std::string& event : quoted(line.substr(1, second - 1))) {
                events[event].insert(fields.begin(), fields.end());
            }
        } else if (inTable && line.rfind("|---", 0) != 0) {
            inTable = false;
        }
    }
    return events;
}

TEST_F(GameRunTest, TheExampleScriptRunsAndEveryTraceLineIsInTheReadmeTable) {
    const std::string example = std::string(WINGSHOT_SOURCE_DIR) + "/app/examples/home-tour.txt";
    std::filesystem::copy_file(example, dir / "script.txt");
    // Appended to the copy, so the shipped example stays as it is. The run ends at 12 s and never
    // reaches this line, which gives the trace the warning looked for below.
    std::ofstream(dir / "script.txt", std::ios::app) << "at 30 quit\n";
    const ProcessResult r = RunWingshot(Args(12) + " --seed 3");
    ASSERT_EQ(r.exitCode, 0) << r.output;

    const auto documented = ReadmeEvents();
    // Without this an empty or half-read table would show up as a confusing failure on the first
    // trace line.
    ASSERT_GT(documented.size(), 20u) << "the README's event table was not found";
    std::ifstream in(dir / "trace.jsonl");
    std::string text;
    std::set<std::string> seen;
    while (std::getline(in, text)) {
        // ordered_json keeps the keys as they stand in the line. Plain json would sort them by
        // name and the order check below would mean nothing.
        const nlohmann::ordered_json line = nlohmann::ordered_json::parse(text);
        std::vector<std::string> keys;
        for (const auto& [key, value] : line.items()) {
            keys.push_back(key);
        }
        // Guards the begin() + 4 below, which needs at least four keys.
        ASSERT_GE(keys.size(), 4u) << text;
        EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + 4),
                  (std::vector<std::string>{"time", "game_time", "frame", "event"}))
            << text;
        const std::string event = line["event"];
        seen.insert(event);
        const auto row = documented.find(event);
        ASSERT_NE(row, documented.end()) << "not in the README's table: " << text;
        // Starts at 4 because the leading fields, checked above, are on every line and are not
        // looked up in the table.
        for (size_t i = 4; i < keys.size(); ++i) {
            EXPECT_TRUE(row->second.count(keys[i])) << "field not in the README: " << text;
        }
        EXPECT_EQ(line.value("message", "").find("no active widget"), std::string::npos)
            << "the example names a widget that is not there: " << text;
    }
    // What the example is there to show.
    for (const char* event : {"click", "press", "move", "release", "key", "application_paused",
                              "application_resumed", "warning", "run_ended"}) {
        EXPECT_TRUE(seen.count(event)) << event;
    }
    const std::vector<nlohmann::json> trace = ReadTrace();
    std::vector<nlohmann::json> targets;
    for (const auto& line : trace) {
        if (line["event"] == "click") {
            // Kept as JSON rather than a string, since a click that lands on nothing has a null
            // target.
            targets.push_back(line["target"]);
        }
    }
    EXPECT_EQ(targets, (std::vector<nlohmann::json>{"Canvas/Home/Money",
                                                    "Systems(Clone)/TutorialOverlay/Dim"}));
}

TEST_F(GameRunTest, BadScriptIsRefusedBeforeTheGameStarts) {
    std::ofstream(dir / "script.txt") << "at 1 pause\nat soon quit\n";
    const ProcessResult r = RunWingshot(Args(2));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find("line 2"), std::string::npos) << r.output;
    // Neither a trace nor a save may exist: the script has to be read through before the run
    // writes its files.
    EXPECT_FALSE(std::filesystem::exists(dir / "trace.jsonl"));
    EXPECT_FALSE(std::filesystem::exists(dir / "data" / "DATA_SAVE"));
}

}  // namespace
