// `--scene NAME`: a run that starts in a named scene of the build list instead of build index 0,
// as the sample level is started, and the refusal of a name the build list does not hold.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "engine/core/Runtime.h"
#include "engine/core/TraceBus.h"

namespace {

using apptest::ReadTrace;

// Checks the scene option at two levels: the parser, which turns arguments into run options or an
// error text, and the headless runner, which acts on those options. The runner tests share a
// fixture whose small game reports to the trace when it starts and when a scene is built. Each run
// writes its trace to a file in the test's folder, and the tests read the order of events back
// from there.
TEST(SceneOptionTest, TheCommandLineTakesASceneName) {
    const auto named = app::ParseCommandLine({"--scene", "SampleLevelScene"});
    ASSERT_TRUE(named.error.empty()) << named.error;
    EXPECT_EQ(named.options.run.scene.value_or(""), "SampleLevelScene");
    EXPECT_FALSE(app::ParseCommandLine({}).options.run.scene.has_value());
    // A missing value and an empty one give the same error, so an empty name never counts as a
    // scene.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--scene"}, {"--scene", ""}}) {
        EXPECT_EQ(app::ParseCommandLine(args).error, "--scene needs a scene name");
    }
    EXPECT_NE(app::HelpText().find("--scene NAME"), std::string::npos);
}

class SceneOptionRunTest : public apptest::FolderTest {
protected:
    void SetUp() override {
        apptest::FolderTest::SetUp();
        options.dataDir = (dir / "data").string();
        options.trace = (dir / "trace.jsonl").string();
        options.seconds = 0.1;
        options.seed = 3;
    }

    // Three scenes, each telling the trace when it is built, and a start function that does.
    static void Game(engine::Runtime& runtime) {
        // The inner lambda keeps only the pointer, which is enough because the names passed in are
        // string literals.
        const auto scene = [](const char* name) {
            return engine::SceneBuildEntry{name, [name](engine::Scene&) {
                                               engine::TraceBus::Emit("built", {{"name", name}});
                                           }};
        };
        runtime.GetSceneManager().SetBuildList(
            {scene("Loading"), scene("Home"), scene("SampleLevelScene")});
        runtime.AddStartFunction("Start", [] { engine::TraceBus::Emit("started"); });
    }

    // Flattens the trace to strings in file order; a built line also carries its scene, as in
    // "built Home", so one comparison checks both.
    std::vector<std::string> Events() const {
        std::vector<std::string> events;
        for (const auto& line : ReadTrace(dir / "trace.jsonl")) {
            const std::string event = line["event"];
            events.push_back(event == "built" ? "built " + line["name"].get<std::string>() : event);
        }
        return events;
    }

    app::RunOptions options;
    std::ostringstream err;
};

TEST_F(SceneOptionRunTest, TheNamedSceneIsTheFirstAndOnlySceneBuilt) {
    options.scene = "SampleLevelScene";
    ASSERT_EQ(app::RunHeadless(options, Game, err), app::kExitOk) << err.str();
    const std::vector<std::string> events = Events();
    // Four events make the fixed indexes valid and leave the loop at least one to check.
    ASSERT_GE(events.size(), 4u);
    EXPECT_EQ(events[1], "started");
    EXPECT_EQ(events[2], "built SampleLevelScene");
    for (size_t i = 3; i < events.size(); ++i) {
        // rfind from position 0 returns 0 only when the text begins with "built".
        EXPECT_NE(events[i].rfind("built", 0), 0u) << events[i];
    }

    // The second run uses the same trace path, so index 2 shows Loading only if the file was
    // written afresh.
    options.scene.reset();
    ASSERT_EQ(app::RunHeadless(options, Game, err), app::kExitOk) << err.str();
    EXPECT_EQ(Events()[2], "built Loading");
}

TEST_F(SceneOptionRunTest, AnUnknownNameIsABadArgumentThatStartsNothing) {
    options.scene = "SampleLevel";  // near, but not a name of the list
    ASSERT_EQ(app::RunHeadless(options, Game, err), app::kExitBadInput);
    const std::string message =
        "--scene SampleLevel is not in the build list (its scenes: Loading, Home, "
        "SampleLevelScene)";
    EXPECT_NE(err.str().find("wingshot: " + message), std::string::npos) << err.str();
    const auto lines = ReadTrace(dir / "trace.jsonl");
    // The message lists the game's scenes, so its setup has run, yet three lines leave no room for
    // "started" or "built" beside the error and the end.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1]["event"], "error");
    EXPECT_EQ(lines[1]["message"], message);
    EXPECT_EQ(lines[2]["event"], "run_ended");
}

}  // namespace
