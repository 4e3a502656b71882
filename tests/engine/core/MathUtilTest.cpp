// The shared finite check and the lerp that lands on its end.

#include <gtest/gtest.h>

#include <limits>

#include <glm/glm.hpp>

#include "engine/core/MathUtil.h"

namespace {

TEST(MathUtilTest, IsFiniteLooksAtEveryComponent) {
    const float bad[] = {std::numeric_limits<float>::quiet_NaN(),
                         std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()};
    EXPECT_TRUE(engine::IsFinite(glm::vec2(1.0f, -2.0f)));
    EXPECT_TRUE(engine::IsFinite(glm::vec3(0.0f, std::numeric_limits<float>::max(), -3.0f)));
    EXPECT_TRUE(engine::IsFinite(glm::vec4(1.0f)));
    for (float b : bad) {
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE("component " + std::to_string(i) + " = " + std::to_string(b));
            glm::vec4 v(1.0f);
            v[i] = b;
            EXPECT_FALSE(engine::IsFinite(v));
            if (i < 3) {
                EXPECT_FALSE(engine::IsFinite(glm::vec3(v)));
            }
        }
    }
}

TEST(MathUtilTest, LerpExactEndLandsOnTheEndWhereTheDifferenceRoundsOff) {
    // 1e8 + (1 - 1e8) is 0 in float: the difference form would miss the end entirely.
    EXPECT_EQ(engine::LerpExactEnd(1.0e8f, 1.0f, 1.0f), 1.0f);
    EXPECT_EQ(engine::LerpExactEnd(glm::vec3(1.0e8f), glm::vec3(1.0f), 1.0f), glm::vec3(1.0f));
    EXPECT_EQ(engine::LerpExactEnd(2.0f, 6.0f, 0.0f), 2.0f);
    EXPECT_EQ(engine::LerpExactEnd(2.0f, 6.0f, 0.25f), 3.0f);
    EXPECT_EQ(engine::LerpExactEnd(2.0f, 6.0f, 1.5f), 8.0f);  // overshooting eases extrapolate
}

}  // namespace
