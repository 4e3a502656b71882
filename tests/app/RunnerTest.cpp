// The headless runner against a tiny game: a scene with one button.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "AppTestSupport.h"
#include "app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using apptest::ReadTrace;

int CountEvents(const std::vector<nlohmann::json>& lines, const std::string& event) {
    int n = 0;
    for (const auto& l : lines) {
        n += l["event"] == event ? 1 : 0;
    }
    return n;
}

class RunnerTest : public apptest::FolderTest {
protected:
    void SetUp() override {
        apptest::FolderTest::SetUp();
        options.dataDir = (dir / "data").string();
        options.trace = (dir / "trace.jsonl").string();
        options.seconds = 2.0;
        options.seed = 7;
    }

    void WriteScript(const std::string& text) {
        std::ofstream(dir / "script.txt") << text;
        options.script = (dir / "script.txt").string();
    }

    // A one-scene game whose button logs an error when clicked (the trace keeps error lines).
    static void Game(engine::Runtime& runtime) {
        runtime.GetSceneManager().SetBuildList(
            {{"Menu", [](engine::Scene&) {
                  auto* canvas = engine::GameObject::Create("Canvas");
                  canvas->AddComponent<engine::Canvas>();
                  auto* buttonObject = engine::GameObject::Create("Play");
                  buttonObject->GetTransform()->SetParent(canvas->GetTransform(), false);
                  auto& rect = engine::RectTransform::Of(*buttonObject);
                  rect.SetSizeDelta({200, 100});
                  buttonObject->AddComponent<engine::Image>();
                  auto* button = buttonObject->AddComponent<engine::Button>();
                  button->onClick.AddListener([] { engine::Log::Error("play clicked"); });
              }}});
    }

    app::RunOptions options;
    std::ostringstream err;
};

TEST_F(RunnerTest, AScriptedClickReachesTheButtonAndTheTraceShowsTheRun) {
    WriteScript("at 0.5 click \"Canvas/Play\"\nat 1 pause\nat 1.5 resume\n");
    ASSERT_EQ(app::RunHeadless(options, Game, err), app::kExitOk) << err.str();
    const auto lines = ReadTrace(dir / "trace.jsonl");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front()["event"], "run_started");
    EXPECT_EQ(lines.back()["event"], "run_ended");
    EXPECT_EQ(CountEvents(lines, "scene_loaded"), 1);
    EXPECT_EQ(CountEvents(lines, "click"), 1);
    EXPECT_EQ(CountEvents(lines, "application_paused"), 1);
    EXPECT_EQ(CountEvents(lines, "application_resumed"), 1);
    EXPECT_EQ(CountEvents(lines, "application_quit"), 1);
    bool clicked = false;
    for (const auto& l : lines) {
        clicked |= l["event"] == "error" && l["message"] == "play clicked";
        ASSERT_TRUE(l.contains("time") && l.contains("frame"));
    }
    EXPECT_TRUE(clicked);
}

TEST_F(RunnerTest, SameSeedAndScriptGiveTheSameTrace) {
    WriteScript("at 0.2 click \"Canvas/Play\"\n");
    ASSERT_EQ(app::RunHeadless(options, Game, err), app::kExitOk);
    std::ifstream first(dir / "trace.jsonl");
    const std::string a((std::istreambuf_iterator<char>(first)), {});
    ASSERT_EQ(app::RunHeadless(options, Game, err), app::kExitOk);
    std::ifstream second(dir / "trace.jsonl");
    const std::string b((std::istreambuf_iterator<char>(second)), {});
    EXPECT_EQ(a, b);
}

TEST_F(RunnerTest, QuitInTheScriptEndsTheRunEarly) {
    WriteScript("at 0.25 quit\n");
    ASSERT_EQ(app::RunHeadless(options, Game, err), app::kExitOk);
    const auto lines = ReadTrace(dir / "trace.jsonl");
    EXPECT_LE(lines.back()["time"].get<double>(), 0.3);
}

TEST_F(RunnerTest, ABadScriptIsRefusedBeforeTheRun) {
    WriteScript("at 1 pause\nat soon quit\n");
    EXPECT_EQ(app::RunHeadless(options, Game, err), app::kExitBadInput);
    EXPECT_NE(err.str().find("line 2: 'soon' is not a time in seconds"), std::string::npos)
        << err.str();
    EXPECT_FALSE(std::filesystem::exists(dir / "trace.jsonl"));
}

}  // namespace
