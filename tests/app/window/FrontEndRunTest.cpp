// The runner driven by a front end's own frames, as the window drives it: a stand-in front end
// with scripted frame lengths, pauses and a close.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <vector>

#include "app/HeadlessRunner.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "tests/app/AppTestSupport.h"

namespace {

class ScriptedFrontEnd final : public app::FrontEnd {
public:
    // Called before each frame with the frame's number (from 0).
    std::function<void(engine::Runtime&, int)> beforeFrame;
    int closeAt = 1000;   // PollEvents reports the window closed at this frame
    int refuseAt = 1000;  // Present asks the run to end at this frame
    double frameSeconds = 0.1;

    bool attached = false;
    std::vector<int> engineFrames;  // the engine's frame count as each frame was shown
    std::vector<double> shownAt;    // the run's real time of each frame shown

    void Attach(engine::Runtime& runtime) override {
        runtime_ = &runtime;
        attached = true;
    }
    bool PollEvents() override {
        if (frame_ == closeAt) {
            return false;
        }
        if (beforeFrame) {
            beforeFrame(*runtime_, frame_);
        }
        return true;
    }
    double NextFrame() override { return frameSeconds; }
    bool Present(double now) override {
        engineFrames.push_back(engine::Time::FrameCount());
        shownAt.push_back(now);
        return frame_++ != refuseAt;
    }

private:
    engine::Runtime* runtime_ = nullptr;
    int frame_ = 0;
};

class FrontEndRunTest : public apptest::FolderTest {
protected:
    int Run(ScriptedFrontEnd& frontEnd, bool limitSeconds, double seconds = 15.0) {
        app::RunOptions options;
        options.dataDir = (dir / "data").string();
        options.seed = 1;
        options.seconds = seconds;
        std::ostringstream err;
        const int code = app::RunHeadless(
            options,
            [this](engine::Runtime& runtime) {
                runtime.AddQuitListener([this] { ++quits; });
                runtime.AddPauseListener([this](bool paused) { pauses.push_back(paused); });
            },
            err, &frontEnd, limitSeconds);
        EXPECT_EQ(err.str(), "");
        return code;
    }
    int quits = 0;
    std::vector<bool> pauses;
};

TEST_F(FrontEndRunTest, ClosingTheWindowQuitsTheGame) {
    ScriptedFrontEnd frontEnd;
    frontEnd.closeAt = 3;
    EXPECT_EQ(Run(frontEnd, false), app::kExitOk);
    EXPECT_TRUE(frontEnd.attached);
    EXPECT_EQ(frontEnd.engineFrames, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(quits, 1) << "the quit callbacks ran";
}

TEST_F(FrontEndRunTest, APausedGameGetsNoFramesAndCatchesUpOnResume) {
    ScriptedFrontEnd frontEnd;
    frontEnd.closeAt = 6;
    frontEnd.beforeFrame = [](engine::Runtime& runtime, int frame) {
        if (frame == 1 || frame == 4) {
            runtime.SetApplicationPaused(frame == 1);
        }
    };
    EXPECT_EQ(Run(frontEnd, false), app::kExitOk);
    // Frames 1 to 3 are shown frozen; frame 4 steps the 0.4 s they and it took.
    EXPECT_EQ(frontEnd.engineFrames, (std::vector<int>{1, 1, 1, 1, 2, 3}));
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    EXPECT_NEAR(frontEnd.shownAt.back(), 0.6, 1e-9);
}

TEST_F(FrontEndRunTest, TheRunEndsWhenItsSecondsAreUpOrTheFrontEndSaysSo) {
    ScriptedFrontEnd timed;
    EXPECT_EQ(Run(timed, true, 0.5), app::kExitOk);
    EXPECT_EQ(timed.engineFrames.size(), 5u);

    ScriptedFrontEnd unlimited;
    unlimited.refuseAt = 7;
    EXPECT_EQ(Run(unlimited, false, 0.5), app::kExitOk);
    EXPECT_EQ(unlimited.engineFrames.size(), 8u) << "without a limit --seconds does not apply";
    EXPECT_EQ(quits, 2);
}

}  // namespace
