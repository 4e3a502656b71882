// Trails as data: a point wherever the object moved to, forgotten after the trail's time.

#include "engine/render/TrailRenderer.h"

#include "engine/core/Errors.h"
#include "engine/core/Transform.h"
#include "tests/engine/core/RuntimeFixture.h"

namespace enginetest {
namespace {

class TrailRendererTest : public RuntimeTest {
protected:
    // Frames of 1/64 s, exact in binary, so a point's age lands exactly on the trail's time.
    static constexpr double kExactFrame = 1.0 / 64.0;

    engine::TrailRenderer* Make() {
        auto* trail = engine::GameObject::Create("shot")->AddComponent<engine::TrailRenderer>();
        trail->SetTime(0.25f);
        return trail;
    }
    // One frame with the object moved one unit along x first.
    void StepMoving(engine::TrailRenderer* trail, int frames) {
        for (int i = 0; i < frames; ++i) {
            trail->GetTransform()->Translate({1, 0, 0});
            runtime.Step(kExactFrame);
        }
    }
};

TEST_F(TrailRendererTest, RecordsWhereItMovedAndForgetsPointsOlderThanItsTime) {
    engine::TrailRenderer* trail = Make();
    for (int i = 0; i < 3; ++i) {
        runtime.Step(kExactFrame);
    }
    EXPECT_EQ(trail->GetPositionCount(), 1) << "standing still adds no point";
    StepMoving(trail, 10);
    EXPECT_EQ(trail->GetPositionCount(), 11);
    StepMoving(trail, 20);
    // 0.25 s is 16 frames: a point 16 frames old goes, so the last 16 stay, this frame's included.
    EXPECT_EQ(trail->GetPositionCount(), 16);
    EXPECT_EQ(trail->GetPosition(15), glm::vec3(30, 0, 0)) << "newest last";
    EXPECT_EQ(trail->GetBounds().GetMax().x, 30.0f);
    EXPECT_EQ(trail->GetBounds().GetMin().x, 15.0f);
    EXPECT_THROW(trail->GetPosition(16), engine::ArgumentError);

    trail->SetEmitting(false);
    StepMoving(trail, 20);
    EXPECT_EQ(trail->GetPositionCount(), 0) << "without emitting, the old points age away";
}

TEST_F(TrailRendererTest, ATimeOfZeroKeepsNoPoint) {
    engine::TrailRenderer* trail = Make();
    StepMoving(trail, 5);
    trail->SetTime(0.0f);
    StepMoving(trail, 1);
    EXPECT_EQ(trail->GetPositionCount(), 0);
    EXPECT_THROW(trail->SetTime(-1.0f), engine::ArgumentError);
    EXPECT_EQ(trail->GetTime(), 0.0f);
}

}  // namespace
}  // namespace enginetest
