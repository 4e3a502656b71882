// Debug lines: kept for their duration in real time, then dropped at the end of a frame.

#include "engine/render/DebugLines.h"

#include "engine/core/Errors.h"
#include "engine/core/Time.h"
#include "tests/engine/core/RuntimeFixture.h"

namespace enginetest {
namespace {

using engine::DebugLines;

class DebugLinesTest : public RuntimeTest {
protected:
    static int Count() { return static_cast<int>(DebugLines::Get().GetLines().size()); }
    // Frames of 1/64 s, exact in binary, so a second ends exactly on a frame.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            runtime.Step(1.0 / 64.0);
        }
    }
};

TEST_F(DebugLinesTest, ALineLastsItsDurationOfRealTimeAndOneOfZeroLastsAFrame) {
    Run(1);
    DebugLines::DrawLine({0, 0, 0}, {1, 0, 0}, {0, 1, 0, 1}, 1.0f);
    DebugLines::DrawRay({0, 0, 0}, {0, 2, 0}, {1, 0, 0, 1});
    ASSERT_EQ(Count(), 2);
    EXPECT_EQ(DebugLines::Get().GetLines()[1].end, glm::vec3(0, 2, 0))
        << "a ray ends at start + dir";
    Run(1);
    EXPECT_EQ(Count(), 1) << "the zero-duration line went at the end of the frame that drew it";

    engine::Time::SetTimeScale(0.0f);
    Run(62);
    EXPECT_EQ(Count(), 1) << "63 frames are not yet a second";
    Run(1);
    EXPECT_EQ(Count(), 0) << "real time runs on while the game is paused";
    engine::Time::SetTimeScale(1.0f);

    EXPECT_THROW(DebugLines::DrawLine({0, 0, 0}, {1, 0, 0}, {1, 1, 1, 1}, -1.0f),
                 engine::ArgumentError);
    EXPECT_THROW(DebugLines::DrawRay({0, 0, 0}, {NAN, 0, 0}), engine::ArgumentError);
    EXPECT_EQ(Count(), 0);
}

}  // namespace
}  // namespace enginetest
