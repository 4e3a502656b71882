/*
 * Checks the random number generator, whose state is static and shared by all its calls. Every
 * test therefore sets a known seed before it draws, so apart from the draws after SeedFresh the
 * numbers repeat from run to run. Two helpers collect draws into vectors, which lets whole streams
 * be compared at once. The range tests pin a half-open integer range against a closed float range,
 * and the last test checks by averages how points spread.
 */
#include "engine/core/Random.h"

#include <climits>
#include <cmath>
#include <set>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

namespace engine {
namespace {

// Mixes the six kinds of draw, 300 values in all, so that state kept outside the seed by one of
// them would show as a difference.
std::vector<float> DrawMixed(uint32_t seed) {
    Random::InitState(seed);
    std::vector<float> out;
    for (int i = 0; i < 50; ++i) {
        out.push_back(static_cast<float>(Random::Range(0, 1000)));
        out.push_back(Random::Range(-5.0f, 5.0f));
        out.push_back(Random::Value());
        out.push_back(Random::InsideUnitSphere().z);
        out.push_back(Random::InsideUnitCircle().x);
        // Dropping the low 8 bits leaves 24, which a float holds exactly.
        out.push_back(static_cast<float>(Random::NextUInt() >> 8));
    }
    return out;
}

TEST(RandomTest, SameSeedGivesSameSequence) {
    const std::vector<float> first = DrawMixed(1234);
    EXPECT_EQ(first, DrawMixed(1234));
    EXPECT_NE(first, DrawMixed(1235));
}

std::vector<uint32_t> DrawRaw() {
    std::vector<uint32_t> out;
    for (int i = 0; i < 4; ++i) {
        out.push_back(Random::NextUInt());
    }
    return out;
}

TEST(RandomTest, SeedFreshLeavesTheSeededStream) {
    Random::InitState(7);
    const std::vector<uint32_t> seeded = DrawRaw();
    Random::InitState(7);
    // The seed is the same as for the first four draws, so they would repeat exactly if this call
    // left the state alone.
    Random::SeedFresh();
    EXPECT_NE(DrawRaw(), seeded);
}

TEST(RandomTest, IntRangeCoversEveryValueButTheTop) {
    Random::InitState(42);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        seen.insert(v);
    }
    // The values -3 to 3 make seven.
    EXPECT_EQ(seen.size(), 7u);
}

TEST(RandomTest, IntRangeEdgeBounds) {
    Random::InitState(42);
    EXPECT_EQ(Random::Range(5, 5), 5);
    // An empty or reversed integer range gives back its first bound.
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(5, 6), 5);
    for (int i = 0; i < 1000; ++i) {
        // The full int span overflows a naive max - min.
        const int wide = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(wide, INT_MAX);
        ASSERT_LT(Random::Range(INT_MAX - 1, INT_MAX), INT_MAX);
    }
}

TEST(RandomTest, FloatRangeIncludesBothEnds) {
    Random::InitState(42);
    EXPECT_EQ(Random::Range(1.0f, 1.0f), 1.0f);

    // With only two floats in the interval, a half-open draw would never return the top one.
    const float low = 1.0f;
    const float high = std::nextafter(low, 2.0f);
    bool sawLow = false;
    bool sawHigh = false;
    for (int i = 0; i < 200; ++i) {
        const float v = Random::Range(low, high);
        ASSERT_TRUE(v == low || v == high) << v;
        sawLow |= v == low;
        sawHigh |= v == high;
    }
    EXPECT_TRUE(sawLow);
    EXPECT_TRUE(sawHigh);
}

TEST(RandomTest, FloatRangeAcceptsReversedBounds) {
    Random::InitState(42);
    for (int i = 0; i < 1000; ++i) {
        const float v = Random::Range(3.0f, -2.0f);
        ASSERT_GE(v, -2.0f);
        ASSERT_LE(v, 3.0f);
        const float unit = Random::Value();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LE(unit, 1.0f);
    }
}

// For a uniform ball the cube of the radius is uniform on [0, 1] (the square for a disc), so its
// mean sits at 0.5; points bunched at the centre or on the surface move it well away.
TEST(RandomTest, SphereAndCirclePointsFillTheirVolume) {
    Random::InitState(99);
    const int n = 20000;
    double sphereSum = 0;
    double circleSum = 0;
    for (int i = 0; i < n; ++i) {
        const glm::vec3 p = Random::InsideUnitSphere();
        const glm::vec2 q = Random::InsideUnitCircle();
        ASSERT_LE(glm::length(p), 1.0f);
        ASSERT_LE(glm::length(q), 1.0f);
        sphereSum += std::pow(glm::length(p), 3.0);
        circleSum += std::pow(glm::length(q), 2.0);
    }
    // The mean of 20000 uniform values strays by about 0.002, so 0.02 is a wide margin. A radius
    // drawn uniformly would give 0.25 here and 0.33 for the disc.
    EXPECT_NEAR(sphereSum / n, 0.5, 0.02);
    EXPECT_NEAR(circleSum / n, 0.5, 0.02);
}

}  // namespace
}  // namespace engine
