// The random range draws from the game's one stream (so a seeded run replays) and stays within
// both bounds.

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "kit/general/Range.h"

namespace kittest {
namespace {

using Torvane::Utilities::General::Range;

TEST(RangeTest, DrawsStayWithinBothBounds) {
    engine::Random::InitState(2024);
    const Range range(-1.5f, 4.0f);
    for (int i = 0; i < 10000; ++i) {
        const float value = range.RandomValue();
        ASSERT_GE(value, -1.5f);
        ASSERT_LE(value, 4.0f);
    }
    EXPECT_EQ(Range(3.25f, 3.25f).RandomValue(), 3.25f);
}

TEST(RangeTest, DrawsComeFromTheEngineStream) {
    const Range range(10.0f, 20.0f);
    engine::Random::InitState(77);
    const float first = range.RandomValue();
    const float second = range.RandomValue();
    engine::Random::InitState(77);
    EXPECT_EQ(engine::Random::Range(10.0f, 20.0f), first);
    EXPECT_EQ(engine::Random::Range(10.0f, 20.0f), second);
}

}  // namespace
}  // namespace kittest
