// The trail reset: the trail empties in the frame of the reset and gets its time back after it.

#include "framework/util/TrainRendererExtensions.h"

#include "engine/core/Errors.h"
#include "engine/core/Transform.h"
#include "engine/render/TrailRenderer.h"
#include "tests/engine/core/RuntimeFixture.h"

namespace enginetest {
namespace {

// Drives a trail through stepped frames and checks both halves of a reset: the trail time drops to
// zero inside the call, and the old time returns once that frame has ended. The fixture lays ten
// points with a trail time of 0.5 before each test. One test fires the reset from the host's
// update hook, so the same frame's late update sees the zero; the other destroys the trail while
// its restore is pending.
class TrailResetTest : public RuntimeTest {
protected:
    TrailResetTest() {
        trail = engine::GameObject::Create("shell")->AddComponent<engine::TrailRenderer>();
        trail->SetTime(0.5f);
        host = engine::GameObject::Create("gun")->AddComponent<Hooked>();
        Moving(10);
    }
    // The move comes before the step, so each frame finds the trail at a new place and adds one
    // point; the counts of 10 and 3 rely on this.
    void Moving(int frames) {
        for (int i = 0; i < frames; ++i) {
            trail->GetTransform()->Translate({0, 0, 1});
            Step();
        }
    }
    engine::TrailRenderer* trail = nullptr;
    Hooked* host = nullptr;
};

TEST_F(TrailResetTest, TrailIsEmptiedThisFrameAndItsTimeComesBackAfterTheEndOfTheFrame) {
    ASSERT_EQ(trail->GetPositionCount(), 10);
    // Reset from inside an update, as a gun does when it fires a pooled shell again.
    bool reset = false;
    // The hook runs in every update, so the flag limits it to one reset; otherwise the three later
    // frames would be emptied too.
    host->onUpdate = [this, &reset](Hooked& self) {
        if (!reset) {
            reset = true;
            TrainRendererExtensions::Reset(trail, &self);
            EXPECT_EQ(trail->GetTime(), 0.0f) << "at once";
        }
    };
    Moving(1);
    EXPECT_EQ(trail->GetPositionCount(), 0) << "the frame's late update kept no point";
    EXPECT_EQ(trail->GetTime(), 0.5f) << "restored at the end of that frame";
    Moving(3);
    EXPECT_EQ(trail->GetPositionCount(), 3) << "drawing again from where it is";
}

TEST_F(TrailResetTest, ATrailGoneBeforeTheEndOfTheFrameIsLeftAlone) {
    TrainRendererExtensions::Reset(trail, host);
    engine::Object::DestroyImmediate(trail->GetGameObject());
    Step(2);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

    EXPECT_THROW(TrainRendererExtensions::Reset(nullptr, host), engine::ArgumentError);
    // Nobody sets this trail's time, so 5 is its starting value, and reading it again shows that
    // the refused call left no zero behind.
    auto* other = engine::GameObject::Create("other")->AddComponent<engine::TrailRenderer>();
    EXPECT_THROW(TrainRendererExtensions::Reset(other, nullptr), engine::ArgumentError);
    EXPECT_EQ(other->GetTime(), 5.0f) << "a refused reset leaves the time";
}

}  // namespace
}  // namespace enginetest
