// Each ease starts exactly at 0 and ends exactly at 1 (a finished tween sits on its end value), and
// has its own shape in between.

#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

namespace {

using engine::Ease;

struct EaseCase {
    Ease ease;
    const char* name;
    float atHalf;  // the curve's value at t = 0.5, from its textbook definition
};

const EaseCase kEases[] = {
    {Ease::Linear, "Linear", 0.5f},
    {Ease::InQuad, "InQuad", 0.25f},
    {Ease::OutQuad, "OutQuad", 0.75f},
    {Ease::InOutQuad, "InOutQuad", 0.5f},
    {Ease::InCubic, "InCubic", 0.125f},
    {Ease::OutCubic, "OutCubic", 0.875f},
    {Ease::InOutCubic, "InOutCubic", 0.5f},
    {Ease::InSine, "InSine", 0.2928932f},
    {Ease::OutSine, "OutSine", 0.7071068f},
    {Ease::InOutSine, "InOutSine", 0.5f},
    {Ease::InBack, "InBack", -0.0876975f},
    {Ease::OutBack, "OutBack", 1.0876975f},
    {Ease::InOutBack, "InOutBack", 0.5f},
    {Ease::OutBounce, "OutBounce", 0.765625f},
    {Ease::OutElastic, "OutElastic", 1.015625f},
};

TEST(EaseTest, EveryEaseIsExactlyZeroAtZeroAndOneAtOne) {
    for (const EaseCase& c : kEases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::Evaluate(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(engine::Evaluate(c.ease, 1.0f), 1.0f);
        // Progress outside 0..1 is clamped rather than extrapolated.
        EXPECT_EQ(engine::Evaluate(c.ease, -0.5f), 0.0f);
        EXPECT_EQ(engine::Evaluate(c.ease, 1.5f), 1.0f);
    }
}

TEST(EaseTest, EveryEaseHasItsOwnShapeInBetween) {
    for (const EaseCase& c : kEases) {
        EXPECT_NEAR(engine::Evaluate(c.ease, 0.5f), c.atHalf, 1e-5f) << c.name;
    }
}

}  // namespace
