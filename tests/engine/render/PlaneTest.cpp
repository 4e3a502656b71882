// Planes: which side a point is on and where a ray meets one.

#include "engine/render/Plane.h"

#include <gtest/gtest.h>

namespace {

using engine::Plane;
using engine::Ray;

TEST(PlaneTest, RaysMeetThePlaneOnlyAheadOfTheirOrigin) {
    // The ground at height 2, facing up.
    const Plane ground({0, 3, 0}, glm::vec3(5, 2, 5));
    // The normal is passed in with length 3. Left at that length it would scale the distances
    // measured along it, and the 3 units below would not come out.
    EXPECT_EQ(ground.normal, glm::vec3(0, 1, 0)) << "the normal is made unit";
    EXPECT_FLOAT_EQ(ground.GetDistanceToPoint({0, 5, 0}), 3.0f);
    EXPECT_FALSE(ground.GetSide({0, 1, 0}));

    struct Case {
        const char* name;
        Ray ray;
        bool hit;
        float enter;
    };
    // The slanting ray drops 2 units at 45 degrees, so it travels 2 * sqrt(2). A miss still has a
    // defined distance: 0 when parallel, negative when the plane lies behind.
    const Case cases[] = {
        {"straight down from above", {{0, 10, 0}, {0, -1, 0}}, true, 8.0f},
        {"slanting down",
         {{0, 4, 0}, glm::normalize(glm::vec3(1, -1, 0))},
         true,
         2.0f * std::sqrt(2.0f)},
        {"from below, up through it", {{0, -1, 0}, {0, 1, 0}}, true, 3.0f},
        {"parallel to it", {{0, 4, 0}, {1, 0, 0}}, false, 0.0f},
        {"pointing away: meets it behind", {{0, 4, 0}, {0, 1, 0}}, false, -2.0f},
        {"starting on it", {{0, 2, 0}, {0, -1, 0}}, false, 0.0f},
    };
    for (const Case& c : cases) {
        // No case expects 123, so a Raycast that left the distance unwritten on a miss would be
        // caught.
        float enter = 123.0f;
        EXPECT_EQ(ground.Raycast(c.ray, enter), c.hit) << c.name;
        EXPECT_NEAR(enter, c.enter, 1e-5f) << c.name;
    }
}

}  // namespace
