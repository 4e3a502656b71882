// The headless runner against a tiny game: a scene with one button.

#include <gtest/gtest.h>

#include <cfloat>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "app/HeadlessRunner.h"
#include "content/GameContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Runtime.h"
#include "engine/core/TraceBus.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/tasks/Awaiters.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "services/popups/RatingChecker.h"

namespace {

using apptest::ReadTrace;
using Json = nlohmann::json;

// Reports, on the trace bus, what the game sees of each frame: its real seconds, and whether a
// touch began or Space went down in it. Also a wait of one real second from its start, and quit.
class Probe final : public engine::Component {
public:
    ENGINE_TYPE_NAME("Test.Probe")

protected:
    // Started once, so the "waited" line is timed from the probe's first frame.
    void OnStart() override { engine::StartTask(WaitOneRealSecond(), this); }
    void OnUpdate() override {
        const auto touches = engine::Input::Touches();
        // The empty check must come first, as touches[0] doesn't exist without a touch. Only the
        // first touch is looked at.
        const bool began = !touches.empty() && touches[0].phase == engine::TouchPhase::Began;
        // One tick goes out per update, so the number of ticks is the number of frames the game
        // was given.
        engine::TraceBus::Emit(
            "tick", {{"real_delta", engine::Runtime::Current().GetClock().GetUnscaledDeltaTime()},
                     {"touch_began", began},
                     {"space_down", engine::Input::GetKeyDown(engine::KeyCode::Space)}});
    }
    // A line of the probe's own, which shows that the quit callback reached a component and not
    // just that the run was closed.
    void OnApplicationQuit() override { engine::TraceBus::Emit("probe_quit"); }

private:
    engine::Task<> WaitOneRealSecond() {
        // The real time base lets the wait run on through a pause. Its line can still come only in
        // a frame, so a wait that falls due while paused ends in the first frame after the resume.
        co_await engine::Delay(1.0, engine::TimeBase::Real);
        engine::TraceBus::Emit("waited");
    }
};

// Copies the matching lines in trace order. Tests take single ones with at(0), which throws on an
// empty list and so fails the test instead of reading past the end.
std::vector<Json> EventsOf(const std::vector<Json>& lines, const std::string& event) {
    std::vector<Json> found;
    for (const auto& l : lines) {
        if (l["event"] == event) {
            found.push_back(l);
        }
    }
    return found;
}

int CountEvents(const std::vector<nlohmann::json>& lines, const std::string& event) {
    int n = 0;
    for (const auto& l : lines) {
        n += l["event"] == event ? 1 : 0;
    }
    return n;
}

// The test framework makes a new fixture for each test, so a test may change the options without
// touching the next one. The frame numbers expected below rest on 60 frames a second, the rate
// these options leave in place.
class RunnerTest : public apptest::FolderTest {
protected:
    void SetUp() override {
        // The paths below are built from dir, so the base's set-up goes first.
        apptest::FolderTest::SetUp();
        options.dataDir = (dir / "data").string();
        options.trace = (dir / "trace.jsonl").string();
        options.seconds = 2.0;
        options.seed = 7;
    }

    // Replaces any earlier script, which lets one test run several in turn. A test that doesn't
    // call this leaves options.script as it was made and runs without these lines.
    void WriteScript(const std::string& text) {
        std::ofstream(dir / "script.txt") << text;
        options.script = (dir / "script.txt").string();
    }

    // A one-scene game whose button logs an error when clicked (the trace keeps error lines).
    static void Game(engine::Runtime& runtime) {
        runtime.GetSceneManager().SetBuildList({{"Menu", Build}});
    }
    static void Build(engine::Scene&) {
        auto* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto* buttonObject = engine::GameObject::Create("Play");
        buttonObject->GetTransform()->SetParent(canvas->GetTransform(), false);
        auto& rect = engine::RectTransform::Of(*buttonObject);
        rect.SetSizeDelta({200, 100});
        // An Image is enough for a widget to take a press, as the cover in a later test shows.
        buttonObject->AddComponent<engine::Image>();
        auto* button = buttonObject->AddComponent<engine::Button>();
        button->onClick.AddListener([] { engine::Log::Error("play clicked"); });
    }

    // The one-button game with a Probe beside the button.
    static void ProbedGame(engine::Runtime& runtime) {
        Game(runtime);
        runtime.GetSceneManager().SetBuildList(
            {{"Menu", [](engine::Scene& scene) {
                  Build(scene);
                  engine::GameObject::Create("Probe")->AddComponent<Probe>();
              }}});
    }

    app::RunOptions options;
    // Takes the runner's messages. It keeps growing over several runs in one test unless it is
    // emptied between them.
    std::ostringstream err;
};

TEST_F(RunnerTest, AScriptedClickReachesTheButtonAndTheTraceShowsTheRun) {
    WriteScript("at 0.5 click \"Canvas/Play\"\nat 1 pause\nat 1.5 resume\n");
    ASSERT_EQ(app::RunHeadless(options, Game, err), app::kExitOk) << err.str();
    const auto lines = ReadTrace(dir / "trace.jsonl");
    // front() and back() below need at least one line.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front()["event"], "run_started");
    EXPECT_EQ(lines.back()["event"], "run_ended");
    EXPECT_EQ(CountEvents(lines, "scene_loaded"), 1);
    EXPECT_EQ(CountEvents(lines, "scene_unloaded"), 0) << "the engine's placeholder scene shows";
    EXPECT_EQ(CountEvents(lines, "click"), 1);
    EXPECT_EQ(CountEvents(lines, "application_paused"), 1);
    EXPECT_EQ(CountEvents(lines, "application_resumed"), 1);
    // The script has no quit: reaching the end of options.seconds goes through the same quit.
    EXPECT_EQ(CountEvents(lines, "application_quit"), 1);
    bool clicked = false;
    for (const auto& l : lines) {
        // The event is tested first because not every line has a message, and a const JSON object
        // must not be indexed by a key it lacks.
        clicked |= l["event"] == "error" && l["message"] == "play clicked";
        ASSERT_TRUE(l.contains("time") && l.contains("game_time") && l.contains("frame")) << l;
    }
    EXPECT_TRUE(clicked);
    const Json click = EventsOf(lines, "click").at(0);
    EXPECT_EQ(click["target"], "Canvas/Play");
    const Json started = lines.front();
    // The seed and the folder are the ones SetUp put into the options.
    EXPECT_EQ(started["seed"], 7);
    EXPECT_EQ(started["data_dir"], (dir / "data").string());
    EXPECT_EQ(started["version"], WINGSHOT_VERSION);
}

TEST_F(RunnerTest, AClickSaysWhatTookThePressAndALostWidgetIsAnError) {
    // "Canvas/Cover" lies over the button; "Canvas/Gone" is no widget at all.
    const auto game = [](engine::Runtime& runtime) {
        runtime.GetSceneManager().SetBuildList(
            {{"Menu", [](engine::Scene& scene) {
                  Build(scene);
                  auto* cover = engine::GameObject::Create("Cover");
                  // Needs the Canvas that Build has just made. The cover is added after the
                  // button, so it lies on top, and its 400 by 400 reaches past the button's 200 by
                  // 100 on all sides.
                  cover->GetTransform()->SetParent(
                      engine::GameObject::Find("Canvas")->GetTransform(), false);
                  engine::RectTransform::Of(*cover).SetSizeDelta({400, 400});
                  cover->AddComponent<engine::Image>();
                  auto* empty = engine::GameObject::Create("Empty");
                  // Far from the other widgets, so the click's point has nothing under it that
                  // could take the press.
                  engine::RectTransform::Of(*empty).SetAnchoredPosition({5000, 5000});
              }}});
    };
    WriteScript("at 0.5 click \"Canvas/Play\"\nat 0.6 click \"Empty\"\nat 0.7 click \"Gone\"\n");
    ASSERT_EQ(app::RunHeadless(options, game, err), app::kExitOk) << err.str();
    const auto lines = ReadTrace(dir / "trace.jsonl");
    const auto clicks = EventsOf(lines, "click");
    // Three clicks are scripted but two are traced: the one whose widget can't be found becomes an
    // error line instead.
    ASSERT_EQ(clicks.size(), 2u);
    // The path is the widget the script named, the target is what took the press. They differ when
    // something lies over the widget.
    EXPECT_EQ(clicks[0]["path"], "Canvas/Play");
    EXPECT_EQ(clicks[0]["target"], "Canvas/Cover");
    EXPECT_TRUE(clicks[1]["target"].is_null()) << clicks[1];
    bool lost = false;
    for (const auto& l : EventsOf(lines, "error")) {
        // The number in the message counts script lines from 1, and 'Gone' stands on the third.
        lost |= l["message"] == "script line 3: no active widget at 'Gone'";
        EXPECT_NE(l["message"], "play clicked") << "the covered button took the click";
    }
    EXPECT_TRUE(lost);
}

TEST_F(RunnerTest, APauseGivesNoFramesAndTheFirstFrameAfterItCarriesTheRealSecondsThatPassed) {
    // The press and the key fall due inside the pause from 0.5 to 1.5 s, the move 0.3 s after it.
    WriteScript(
        "at 0.5 pause\n"
        "at 0.7 press 10 20\n"
        "at 0.8 key Space\n"
        "at 1.5 resume\n"
        "at 1.8 move 30 40\n");
    ASSERT_EQ(app::RunHeadless(options, ProbedGame, err), app::kExitOk) << err.str();
    const auto lines = ReadTrace(dir / "trace.jsonl");

    // Frames at 60 Hz until the pause at 0.5 s, none while paused, then one carrying the second.
    const auto ticks = EventsOf(lines, "tick");
    // 0.5 s before the pause and 0.5 s after it, at 60 frames a second, make 30 + 30 ticks.
    ASSERT_EQ(ticks.size(), 60u) << "frames while paused, or missing ones";
    const int pauseFrame = EventsOf(lines, "application_paused").at(0)["frame"];
    // A line sent between frames carries the number of the last finished frame, here the 30th.
    EXPECT_EQ(pauseFrame, 30);
    // Ticks count from 0 and frames from 1, so ticks[30] is frame 31, the first after the resume.
    const Json& firstAfter = ticks[30];
    EXPECT_EQ(firstAfter["frame"], 31);
    // A frame's time is its end: this one starts at 1.5 s and ends 1/60 s later. Its real delta is
    // the paused second plus its own 1/60 s, about 1.0167.
    EXPECT_NEAR(firstAfter["time"].get<double>(), 1.5 + 1.0 / 60, 1e-3);
    EXPECT_NEAR(firstAfter["real_delta"].get<double>(), 1.0 + 1.0 / 60, 1e-4);
    // The last frame before the pause has the usual length, so the paused second is not counted
    // early.
    EXPECT_NEAR(ticks[29]["real_delta"].get<double>(), 1.0 / 60, 1e-4);

    // The lines due in the pause wait for the resume, and the first frame after it has them.
    std::vector<std::string> order;
    for (const auto& l : lines) {
        const std::string event = l["event"];
        if (event == "application_resumed" || event == "press" || event == "key" ||
            event == "move") {
            order.push_back(event);
            // The resume and the held lines come before frame 31 and so carry 30. The move comes
            // 0.3 s after the resume, which is 18 frames, so it carries 30 + 18 = 48.
            EXPECT_EQ(l["frame"], event == "move" ? 48 : 30) << l;
        }
    }
    // Lines held back by the pause keep their script order and come after the resume that lets
    // them through.
    EXPECT_EQ(order, (std::vector<std::string>{"application_resumed", "press", "key", "move"}));
    const Json press = EventsOf(lines, "press").at(0);
    EXPECT_EQ(press["x"], 10.0);
    EXPECT_EQ(press["y"], 20.0);
    EXPECT_EQ(EventsOf(lines, "key").at(0)["key"], "Space");
    EXPECT_EQ(EventsOf(lines, "move").at(0)["x"], 30.0);
    // The held input has to be fed before the frame runs; fed after it, the touch and the key
    // would first show in frame 32.
    EXPECT_TRUE(firstAfter["touch_began"].get<bool>());
    EXPECT_TRUE(firstAfter["space_down"].get<bool>());

    // The real-time wait fell due in the pause and ends in the first frame after it.
    ASSERT_EQ(EventsOf(lines, "waited").size(), 1u);
    // Started in the first frame, the wait is due at about 1 s, in the middle of the pause.
    EXPECT_EQ(EventsOf(lines, "waited")[0]["frame"], 31);

    // --seconds counts the pause: the run ends at 2 s of real time.
    EXPECT_DOUBLE_EQ(lines.back()["time"].get<double>(), 2.0);
    // Two seconds of real time but only 60 frames, as the paused second had none.
    EXPECT_EQ(lines.back()["frame"], 60);
}

TEST_F(RunnerTest, ALineDueAtATimeIsAppliedBeforeTheFrameThatStartsThen) {
    WriteScript("at 0 pause\nat 0.25 resume\nat 0.75 press 10 20\n");
    ASSERT_EQ(app::RunHeadless(options, ProbedGame, err), app::kExitOk) << err.str();
    const auto lines = ReadTrace(dir / "trace.jsonl");
    const Json paused = EventsOf(lines, "application_paused").at(0);
    // An exact comparison holds here, as no frame time has been added yet.
    EXPECT_EQ(paused["time"], 0.0);
    EXPECT_EQ(paused["frame"], 0);
    const auto ticks = EventsOf(lines, "tick");
    ASSERT_FALSE(ticks.empty());
    EXPECT_EQ(ticks[0]["frame"], 1) << "no frame before the pause at 0";
    // The first frame starts at the resume and carries the 0.25 s of pause plus its own 1/60 s,
    // about 0.2667.
    EXPECT_NEAR(ticks[0]["real_delta"].get<double>(), 0.25 + 1.0 / 60, 1e-4);

    // The press is sent before the frame starting at 0.75 s, and that frame sees it begin.
    const Json press = EventsOf(lines, "press").at(0);
    EXPECT_NEAR(press["time"].get<double>(), 0.75, 1e-9);
    // From 0.25 to 0.75 s there are 30 frames, so the press is sent after frame 30 and seen in
    // frame 31.
    EXPECT_EQ(press["frame"], 30);
    // Counts over all ticks, since a touch may be in its Began phase for one frame only.
    int began = 0;
    for (const Json& tick : ticks) {
        if (tick["touch_began"].get<bool>()) {
            ++began;
            EXPECT_EQ(tick["frame"], 31) << tick;
        }
    }
    EXPECT_EQ(began, 1);
}

TEST_F(RunnerTest, AClickReleasesItsPressOnceSoALaterPressIsHeldUntilItsRelease) {
    // The later press is a plain one at the spot the click used. If the click let go a second
    // time, that press would end long before its own release at 1 s.
    WriteScript(
        "at 0.2 click \"Canvas/Play\"\n"
        "at 0.5 press 540 960\n"
        "at 1 release\n");
    ASSERT_EQ(app::RunHeadless(options, Game, err), app::kExitOk) << err.str();
    const auto lines = ReadTrace(dir / "trace.jsonl");
    const Json click = EventsOf(lines, "click").at(0);
    ASSERT_EQ(click["x"], 540.0) << "the press below must land on the button";
    ASSERT_EQ(click["y"], 960.0);
    std::vector<Json> clicked;
    for (const Json& l : EventsOf(lines, "error")) {
        if (l["message"] == "play clicked") {
            clicked.push_back(l);
        }
    }
    // One click for each press and release pair.
    ASSERT_EQ(clicked.size(), 2u);
    // Released in the frame after the press went down, then down again at 0.5 s until 1 s.
    EXPECT_EQ(clicked[0]["frame"], 14);
    EXPECT_NEAR(clicked[0]["time"].get<double>(), 0.2 + 2.0 / 60, 1e-3);
    // The release at 1 s is sent after frame 60, so the button reports its click in frame 61.
    EXPECT_EQ(clicked[1]["frame"], 61) << "the press was let go of before its release";
    EXPECT_NEAR(clicked[1]["time"].get<double>(), 1.0 + 1.0 / 60, 1e-3);
}

TEST_F(RunnerTest, AnErrorEscapingAFrameEndsTheRunAsAQuitDoes) {
    // A widget so far out that its centre is not a finite point: the input layer refuses the
    // click's press while the runner feeds it.
    const auto game = [](engine::Runtime& runtime) {
        // Writes a preference from the quit itself, so the check of the file at the end proves
        // that saving comes after the quit listeners.
        runtime.AddQuitListener([] { engine::PreferenceStore::SetInt("quit_seen", 1); });
        runtime.GetSceneManager().SetBuildList(
            {{"Menu", [](engine::Scene& scene) {
                  Build(scene);
                  engine::GameObject::Create("Probe")->AddComponent<Probe>();
                  auto* far = engine::GameObject::Create("Far");
                  auto& rect = engine::RectTransform::Of(*far);
                  rect.SetAnchoredPosition({FLT_MAX, 0});
                  rect.SetSizeDelta({FLT_MAX, 100});
              }}});
    };
    // The second line is there to be left over: the run stops at 0.5 s and must say that it was
    // not applied.
    WriteScript("at 0.5 click \"Far\"\nat 1 key Space\n");
    EXPECT_EQ(app::RunHeadless(options, game, err), app::kExitFailure);
    const std::string stopped =
        "the run stopped at 0.5 s on an unexpected error: engine::ArgumentError: input "
        "coordinates must be finite";
    // The error stream has the program's name in front of the message; the trace line checked
    // below has the bare message.
    EXPECT_NE(err.str().find("wingshot: " + stopped), std::string::npos) << err.str();
    const auto lines = ReadTrace(dir / "trace.jsonl");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back()["event"], "run_ended");
    // The run closes at the time of the failed line, with no further frame added.
    EXPECT_EQ(lines.back()["time"], 0.5);
    bool reported = false;
    for (const Json& l : EventsOf(lines, "error")) {
        reported |= l["message"] == stopped;
    }
    EXPECT_TRUE(reported);
    // Exactly one of each: stopping on an error must neither skip the quit nor run it twice.
    EXPECT_EQ(EventsOf(lines, "probe_quit").size(), 1u);
    EXPECT_EQ(EventsOf(lines, "application_quit").size(), 1u);
    EXPECT_EQ(EventsOf(lines, "warning").size(), 1u) << "the line after the stop is reported";
    // The false turns parse exceptions off, so a broken file gives a discarded value here instead
    // of throwing.
    const Json saved =
        Json::parse(apptest::ReadBytes(dir / "data" / "preferences.json"), nullptr, false);
    // A preference is stored as an object with a "value" field. If the key is missing the default
    // null is used, which isn't equal to 1.
    EXPECT_EQ(saved.value("quit_seen", Json())["value"], 1) << "the quit's save was lost";
}

TEST_F(RunnerTest, AQuitWhilePausedRunsTheQuitCallbacks) {
    // Unlike a press or a key, a quit is applied during a pause and doesn't wait for a resume.
    WriteScript("at 0.5 pause\nat 1 quit\n");
    ASSERT_EQ(app::RunHeadless(options, ProbedGame, err), app::kExitOk) << err.str();
    const auto lines = ReadTrace(dir / "trace.jsonl");
    ASSERT_EQ(EventsOf(lines, "probe_quit").size(), 1u);
    EXPECT_EQ(EventsOf(lines, "application_quit").size(), 1u);
    EXPECT_DOUBLE_EQ(lines.back()["time"].get<double>(), 1.0);
    // No frames ran between 0.5 and 1 s, so the count is still the 30 from before the pause.
    EXPECT_EQ(lines.back()["frame"], 30);
}

TEST_F(RunnerTest, LinesTheRunNeverReachedAreReported) {
    struct Case {
        const char* script;
        std::string warning;
    };
    // The four ways a line can be left over: due after the end, held by a pause that no resume
    // ends, behind an earlier quit, and due exactly at the end. In the last case the 2 s limit
    // wins, so a line at 2 s is reported and not applied.
    const Case cases[] = {
        {"at 0.5 click \"Canvas/Play\"\nat 5 quit\n",
         "script line 2 (at 5 s) was not applied: the run ended at 2 s"},
        {"at 1 pause\nat 1.5 press 1 1\n",
         "script line 2 (at 1.5 s) was not applied: the run ended at 2 s while the game was "
         "paused"},
        {"at 0.25 quit\nat 0.5 key Escape\n",
         "script line 2 (at 0.5 s) was not applied: the run ended at 0.25 s"},
        {"at 2 quit\n", "script line 1 (at 2 s) was not applied: the run ended at 2 s"},
    };
    for (const Case& c : cases) {
        // Adds the script to a failure message, which would otherwise not say which case it came
        // from.
        SCOPED_TRACE(c.script);
        // The cases share one stream. Without this a warning from an earlier case would still be
        // in it.
        err.str("");
        WriteScript(c.script);
        ASSERT_EQ(app::RunHeadless(options, Game, err), app::kExitOk) << err.str();
        EXPECT_NE(err.str().find("warning: " + c.warning), std::string::npos) << err.str();
        const auto warnings = EventsOf(ReadTrace(dir / "trace.jsonl"), "warning");
        // Each run starts the trace file anew, so a single warning is expected in every case and
        // not a growing number.
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_EQ(warnings[0]["message"], c.warning);
    }
}

TEST_F(RunnerTest, ASetUpThatRefusesToStartEndsTheRunBeforeBoot) {
    bool booted = false;
    const auto refusing = [&booted](engine::Runtime& runtime) {
        // Registered before the throw, so the flag shows that even a start function already in
        // place is not called after a failed set-up.
        runtime.AddStartFunction("Boot", [&booted] { booted = true; });
        throw std::runtime_error("weapons.json: the catalogue is broken");
    };
    EXPECT_EQ(app::RunHeadless(options, refusing, err), app::kExitFailure);
    EXPECT_FALSE(booted);
    EXPECT_NE(err.str().find("wingshot: weapons.json: the catalogue is broken"), std::string::npos)
        << err.str();
    const auto lines = ReadTrace(dir / "trace.jsonl");
    // An opening line, the error and the closing line: nothing of a game in between, but the trace
    // is still complete.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1]["event"], "error");
    EXPECT_EQ(lines[1]["message"], "weapons.json: the catalogue is broken");
    EXPECT_EQ(lines[2]["event"], "run_ended");
}

TEST_F(RunnerTest, LogLinesNameTheirContextObject) {
    const auto game = [](engine::Runtime& runtime) {
        runtime.GetSceneManager().SetBuildList(
            {{"Menu", [](engine::Scene&) {
                  auto* holder = engine::GameObject::Create("Holder");
                  auto* probe = holder->AddComponent<Probe>();
                  // Given a component, the log names the object it sits on. The same "Holder" is
                  // expected as for the object itself below.
                  engine::Log::Warning("from a component", probe);
                  engine::Log::Error("from an object", holder);
                  engine::Log::Info("not traced", holder);
              }}});
    };
    // The lines are logged while the scene is built, so a few frames are enough.
    options.seconds = 0.1;
    ASSERT_EQ(app::RunHeadless(options, game, err), app::kExitOk) << err.str();
    const auto lines = ReadTrace(dir / "trace.jsonl");
    const auto warnings = EventsOf(lines, "warning");
    const auto errors = EventsOf(lines, "error");
    ASSERT_EQ(warnings.size(), 1u);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(warnings[0]["context"], "Holder");
    EXPECT_EQ(errors[0]["context"], "Holder");
    for (const auto& l : lines) {
        // Lines without a message fall back to an empty text and pass.
        EXPECT_NE(l.value("message", ""), "not traced");
    }
}

TEST_F(RunnerTest, AnEventsOwnFieldsNeverReplaceTheLeadingFields) {
    const auto game = [](engine::Runtime& runtime) {
        runtime.GetSceneManager().SetBuildList({{"Menu", [](engine::Scene&) {
                                                     // Four of these names are those of the leading
                                                     // fields, and "body" clashes with nothing and must
                                                     // keep its name.
                                                     engine::TraceBus::Emit("probe_fields",
                                                                            {{"time", "tomorrow"},
                                                                             {"event", "loaded"},
                                                                             {"frame", -1},
                                                                             {"game_time", -2},
                                                                             {"body", "b"}});
                                                 }}});
    };
    options.seconds = 0.1;
    ASSERT_EQ(app::RunHeadless(options, game, err), app::kExitOk) << err.str();
    // Read by hand and not through ReadTrace, whose plain JSON sorts the keys and would hide the
    // order they were written in.
    std::ifstream in(dir / "trace.jsonl");
    std::string text;
    std::vector<std::string> keys;
    // Stays null until the event is found, so the check below tells a missing line from one with
    // wrong fields.
    nlohmann::ordered_json probe;
    while (std::getline(in, text)) {
        const auto line = nlohmann::ordered_json::parse(text);
        if (line["event"] == "probe_fields") {
            probe = line;
        }
    }
    ASSERT_FALSE(probe.is_null());
    for (const auto& [key, value] : probe.items()) {
        keys.push_back(key);
    }
    // The four leading fields, then the event's own in name order, those renamed among them.
    EXPECT_EQ(keys, (std::vector<std::string>{"time", "game_time", "frame", "event", "at",
                                              "at_frame", "at_game_time", "body", "what"}));
    // The leading fields keep the run's own values, and the event's values are found under the new
    // names: time as at, event as what, frame as at_frame, game_time as at_game_time.
    EXPECT_NE(probe["time"], "tomorrow");
    EXPECT_GE(probe["frame"].get<int>(), 0);
    EXPECT_EQ(probe["at"], "tomorrow");
    EXPECT_EQ(probe["what"], "loaded");
    EXPECT_EQ(probe["at_frame"], -1);
    EXPECT_EQ(probe["at_game_time"], -2);
}

TEST_F(RunnerTest, EachRunCountsItsHomeSceneStartsFromNone) {
    // As an earlier run in this process would leave it: its next start would offer the prompt.
    RatingChecker::_countHere = 5;
    options.seconds = 7.0;  // the home scene opens after the loading scene's 6 s
    options.services = apptest::kServicesNone;
    ASSERT_EQ(app::RunHeadless(options, content::RegisterGame, err), app::kExitOk) << err.str();
    // The home scene starts once in this run. A count carried over from before would give 5 + 1 =
    // 6.
    EXPECT_EQ(RatingChecker::_countHere, 1);
}

TEST_F(RunnerTest, SameSeedAndScriptGiveTheSameTrace) {
    WriteScript("at 0.2 click \"Canvas/Play\"\n");
    ASSERT_EQ(app::RunHeadless(options, Game, err), app::kExitOk);
    std::ifstream first(dir / "trace.jsonl");
    // Must be read before the second run, which writes to the same file. The bytes are compared as
    // they are, so a clock time or any other value that changes between runs would fail the test
    // if it got into the trace.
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
    // 0.25 s is 15 frames. The limit leaves room for a few more but is far from the 2 s the run
    // would otherwise last.
    EXPECT_LE(lines.back()["time"].get<double>(), 0.3);
}

TEST_F(RunnerTest, ABadScriptIsRefusedBeforeTheRun) {
    // The first line is good on its own, yet it must not be applied: one bad line refuses the
    // whole script.
    WriteScript("at 1 pause\nat soon quit\n");
    EXPECT_EQ(app::RunHeadless(options, Game, err), app::kExitBadInput);
    EXPECT_NE(err.str().find("line 2: 'soon' is not a time in seconds"), std::string::npos)
        << err.str();
    // The trace file is not even created, so the script has to be checked before the trace is
    // opened.
    EXPECT_FALSE(std::filesystem::exists(dir / "trace.jsonl"));
}

}  // namespace
