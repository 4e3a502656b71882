// The two debug overlays: the smoothed real frame time and its texts, the label geometry on
// the screen, and which render and memory counters the statistics overlay shows.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Profiler.h"
#include "engine/render/Screen.h"
#include "engine/ui/DebugGui.h"
#include "framework/debug/FPSDisplay.h"
#include "framework/debug/RenderStatsScript.h"

namespace debugtest {
namespace {

using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::Not;
using Switch = bool RenderStatsScript::*;

// Steps an engine runtime by chosen frame times and compares the labels the overlays drew in the
// last GUI pass with exact texts and sizes. The fixture owns the runtime and supplies makers for
// both overlays; the frame time tests run once per Overlay entry, and the remaining ones build
// their overlays directly. Screen size and render counters are global engine state, so the fixture
// puts them back after a test. Counters have to be reported before the frame that is meant to show
// them.
class OverlayTest : public ::testing::Test {
protected:
    // 0.02 s is the frame time behind the settled texts below: 20.0 ms and 1 / 0.02 = 50 fps.
    static constexpr double kSteady = 0.02;

    OverlayTest() {
        engine::Log::SetStderrEnabled(false);
        // An empty report zeroes the counters, so figures left by an earlier test in the same
        // process can't show up here.
        engine::Profiler::ReportRenderStats({});
    }
    ~OverlayTest() override {
        engine::Profiler::ReportRenderStats({});
        engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
        engine::Log::SetStderrEnabled(true);
    }

    // The count is frames, not seconds: Frames(1, 0.1) is a single slow frame of 100 ms.
    void Frames(int count, double seconds) {
        for (int i = 0; i < count; ++i) {
            runtime.Step(seconds);
        }
    }
    // Long enough at one frame time for the smoothing to settle.
    void Settle(double seconds = kSteady) { Frames(300, seconds); }

public:
    // Used by the overlay table below.
    FPSDisplay* Fps() { return engine::GameObject::Create("FPS")->AddComponent<FPSDisplay>(); }
    // A statistics overlay enabled with these switches on, as a scene would build it.
    RenderStatsScript* Stats(std::initializer_list<Switch> on = {}) {
        engine::GameObject* go = engine::GameObject::Create("Stats");
        // The object is switched off before the component is added, so the overlay isn't enabled
        // until its switches are set. Counters are recorded from the enabling on, so a switch set
        // later would show no line until the next enabling.
        go->SetActive(false);
        auto* stats = go->AddComponent<RenderStatsScript>();
        for (Switch s : on) {
            // Each switch is a pointer to a bool member, which lets a test name the fields to turn
            // on without a setter for each.
            stats->*s = true;
        }
        go->SetActive(true);
        return stats;
    }

protected:
    static const engine::GuiLabel& OnlyLabel() {
        const auto& pass = engine::DebugGui::GetLastPass();
        // A failed EXPECT doesn't leave the function, so the return below still has to cope with
        // an empty pass.
        EXPECT_EQ(pass.size(), 1u);
        // Static because the function returns a reference, and a local label would be gone by the
        // time the caller read it.
        static const engine::GuiLabel none{};
        return pass.empty() ? none : pass.front();
    }

    // Declared before the runtime, so it is destroyed after it and can still take messages logged
    // while the runtime shuts down.
    engine::LogCapture log;
    engine::Runtime runtime;
};

// Each overlay with the text that it draws for a frame time and frame rate.
struct Overlay {
    const char* name;
    // Takes the fixture as an argument because the lambdas in the table are not its members; this
    // is why Fps() and Stats() are public.
    std::function<void(OverlayTest&)> add;
    std::function<std::string(const std::string& ms, const std::string& fps)> text;
};
// PrintToStringParamName builds the test name suffix from this output, so an overlay's name may
// hold only letters, digits and underscores.
void PrintTo(const Overlay& overlay, std::ostream* out) {
    *out << overlay.name;
}

class FrameTimeTest : public OverlayTest, public ::testing::WithParamInterface<Overlay> {
protected:
    void Add() { GetParam().add(*this); }
    std::string Expected(const std::string& ms, const std::string& fps) {
        return GetParam().text(ms, fps);
    }
};

// The expected figures follow a smoothing that moves a tenth of the way to the new frame time.
// From 20 ms, a 100 ms frame gives 20 + 80 / 10 = 28.0 ms, and 1000 / 28 rounds to 36 fps. The
// next 20 ms frame gives 28 - 8 / 10 = 27.2 ms, which rounds to 37 fps.
TEST_P(FrameTimeTest, SettlesThenShowsASlowFrameAsABumpThatDecays) {
    Add();
    Settle();
    EXPECT_EQ(OnlyLabel().text, Expected("20.0", "50"));
    Frames(1, 0.1);
    EXPECT_EQ(OnlyLabel().text, Expected("28.0", "36"));
    Frames(1, kSteady);
    EXPECT_EQ(OnlyLabel().text, Expected("27.2", "37"));
    Settle();
    EXPECT_EQ(OnlyLabel().text, Expected("20.0", "50"));
}

TEST_P(FrameTimeTest, SmoothsRealTimeWhateverTheTimeScale) {
    Add();
    // An overlay that read scaled time would settle at 0, 5 and 80 ms for these scales instead of
    // 20.
    for (float scale : {0.0f, 0.25f, 4.0f}) {
        SCOPED_TRACE("time scale " + std::to_string(scale));
        runtime.GetClock().SetTimeScale(scale);
        Settle();
        EXPECT_EQ(OnlyLabel().text, Expected("20.0", "50"));
    }
}

// With no time passed the smoothed value stays at zero, where a plain 1 / time would not be a
// finite rate; the text has to read 0 fps.
TEST_P(FrameTimeTest, ZeroFrameTimeShowsZeroFps) {
    Add();
    Frames(3, 0.0);
    EXPECT_EQ(OnlyLabel().text, Expected("0.0", "0"));
}

INSTANTIATE_TEST_SUITE_P(
    Overlays, FrameTimeTest,
    ::testing::Values(Overlay{"FPSDisplay", [](OverlayTest& t) { t.Fps(); },
                              [](const std::string& ms, const std::string& fps) {
                                  return ms + " ms (" + fps + " fps)";
                              }},
                      Overlay{"RenderStatsScript", [](OverlayTest& t) { t.Stats(); },
                              [](const std::string& ms, const std::string& fps) {
                                  return "Frame Time: " + ms + " ms\nFPS: " + fps + "\n";
                              }}),
    ::testing::PrintToStringParamName());

// The expected sizes match the screen height divided by 50 for the first label's height and by 40
// and 60 for the two fonts, fractions dropped: 1920 gives 38, 48 and 32, and 1080 gives 21, 27 and
// 18. The statistics label keeps a fixed rectangle, and only its font follows the screen.
TEST_F(OverlayTest, LabelsAreSizedFromTheScreenHeight) {
    struct Case {
        int width;
        int height;
        float fpsHeight;
        int fpsFont;
        int statsFont;
    };
    FPSDisplay* fps = Fps();
    RenderStatsScript* stats = Stats();
    for (const Case& c : {Case{1080, 1920, 38, 48, 32}, Case{1920, 1080, 21, 27, 18}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        engine::Screen::SetSize(c.width, c.height);
        Frames(1, kSteady);
        const auto& pass = engine::DebugGui::GetLastPass();
        // Fatal on purpose, since the code below indexes both labels. They come in the order the
        // overlays were created, the FPS display first.
        ASSERT_EQ(pass.size(), 2u);
        const engine::GuiLabel& frame = pass[0];
        EXPECT_FLOAT_EQ(frame.rect.x, 0);
        EXPECT_FLOAT_EQ(frame.rect.y, 0);
        EXPECT_FLOAT_EQ(frame.rect.width, static_cast<float>(c.width));
        EXPECT_FLOAT_EQ(frame.rect.height, c.fpsHeight);
        EXPECT_EQ(frame.style.fontSize, c.fpsFont);
        EXPECT_EQ(frame.style.alignment, engine::TextAlignment::UpperLeft);
        EXPECT_EQ(frame.style.color, glm::vec4(1, 1, 0, 1));

        const engine::GuiLabel& text = pass[1];
        EXPECT_FLOAT_EQ(text.rect.x, 10);
        EXPECT_FLOAT_EQ(text.rect.y, 10);
        EXPECT_FLOAT_EQ(text.rect.width, 300);
        EXPECT_FLOAT_EQ(text.rect.height, 360);
        EXPECT_EQ(text.style.fontSize, c.statsFont);
        EXPECT_EQ(text.style.alignment, engine::TextAlignment::UpperLeft);
        EXPECT_EQ(text.style.color, glm::vec4(1, 0, 0, 1));
        EXPECT_EQ(text.text, stats->statsText);
    }
    EXPECT_GT(fps->deltaTime, 0.0f);
}

// The whole text is compared, so an extra line for the gc switch, a changed order or a missing
// line all fail.
TEST_F(OverlayTest, RenderCountersShowInTheirOrderAndTheHeapCounterIsLeftOut) {
    RenderStatsScript* stats = Stats({&RenderStatsScript::setPassCall, &RenderStatsScript::drawCall,
                                      &RenderStatsScript::vertices, &RenderStatsScript::triangles,
                                      &RenderStatsScript::gc});
    engine::Profiler::ReportRenderStats(
        {.setPassCalls = 9, .drawCalls = 57, .vertices = 12345, .triangles = 12345678});
    // A single frame would be enough for the counters, but the exact "20.0 ms" in the text needs
    // the smoothing settled.
    Settle();
    EXPECT_EQ(stats->statsText,
              "Frame Time: 20.0 ms\nFPS: 50\nSetPass Calls: 9\nDraw Calls: 57\nVertices: 12 K\n"
              "Triangles: 12,345 K\n");
}

TEST_F(OverlayTest, VertexAndTriangleCountsShowInWholeThousands) {
    RenderStatsScript* stats = Stats({&RenderStatsScript::vertices, &RenderStatsScript::triangles});
    struct Case {
        std::int64_t count;
        const char* shown;
    };
    // Thousands are cut off, not rounded: 999 shows 0 and 999999 shows 999. The grouping commas
    // apply to the thousands that are left, so 12345678 shows 12,345.
    const Case cases[] = {{0, "0"},
                          {999, "0"},
                          {12345, "12"},
                          {999999, "999"},
                          {1000000, "1,000"},
                          {12345678, "12,345"},
                          {1234567890, "1,234,567"}};
    for (const Case& c : cases) {
        engine::Profiler::ReportRenderStats({.vertices = c.count, .triangles = c.count});
        Frames(1, kSteady);
        const std::string shown = c.shown;
        EXPECT_THAT(stats->statsText,
                    HasSubstr("\nVertices: " + shown + " K\nTriangles: " + shown + " K\n"))
            << c.count;
    }
}

TEST_F(OverlayTest, SystemMemoryShowsWholeMegabytes) {
    RenderStatsScript* stats = Stats({&RenderStatsScript::memory});
    Frames(1, kSteady);
    EXPECT_THAT(stats->statsText, MatchesRegex("Frame Time: [0-9.]+ ms\nFPS: [0-9]+\n"
                                               "System Memory: [1-9][0-9]* MB\n"));
    // The figure is the whole machine's, which other processes move between two readings: it
    // must be the same reading in megabytes, within a few percent.
    std::smatch shown;
    // Fatal, because the conversion below reads the captured group and std::stod throws on an
    // empty string.
    ASSERT_TRUE(
        std::regex_search(stats->statsText, shown, std::regex("System Memory: ([0-9]+) MB")));
    const double shownMegabytes = std::stod(shown[1].str());
    const double nowMegabytes = static_cast<double>(engine::Profiler::SystemUsedMemory() / 1048576);
    // The tolerance is 5 percent but at least 64 MB: at 1000 MB the floor of 64 applies, at 16000
    // MB the margin is 800.
    EXPECT_NEAR(shownMegabytes, nowMegabytes, std::max(64.0, nowMegabytes * 0.05));
}

TEST_F(OverlayTest, CountersAreRecordedFromTheEnablingOn) {
    RenderStatsScript* stats = Stats();
    engine::Profiler::ReportRenderStats({.drawCalls = 57});
    Frames(1, kSteady);
    EXPECT_THAT(stats->statsText, Not(HasSubstr("Draw Calls")))
        << "with every switch off only the two time lines show";

    // Turning a switch on only asks for the line; the recording behind it starts when the
    // component is enabled.
    stats->drawCall = true;
    Frames(1, kSteady);
    EXPECT_THAT(stats->statsText, Not(HasSubstr("Draw Calls"))) << "not recorded yet";

    // Off and on again runs the enabling with the switch now set. The 57 reported earlier is still
    // the current figure, so it needs no second report.
    stats->SetEnabled(false);
    stats->SetEnabled(true);
    Frames(1, kSteady);
    EXPECT_THAT(stats->statsText, HasSubstr("\nDraw Calls: 57\n"));

    stats->drawCall = false;
    Frames(1, kSteady);
    EXPECT_THAT(stats->statsText, Not(HasSubstr("Draw Calls"))) << "the switch is read each frame";
}

}  // namespace
}  // namespace debugtest
