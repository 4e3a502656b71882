#include "app/window/ScreenMapping.h"

#include <gtest/gtest.h>

namespace {

using app::window::ReferenceUnitsPerPixel;
using app::window::WindowToScreen;

struct MappingCase {
    const char* name;
    glm::vec2 window;    // window points
    glm::vec2 drawable;  // drawable pixels
    glm::vec2 point;     // window point, y down from the top
    glm::vec2 screen;    // engine screen pixel, y up from the bottom
};

TEST(ScreenMapping, WindowPointsBecomeScreenPixelsFromTheBottom) {
    const MappingCase cases[] = {
        {"top-left corner", {540, 960}, {540, 960}, {0, 0}, {0, 960}},
        {"bottom-right corner", {540, 960}, {540, 960}, {540, 960}, {540, 0}},
        {"centre", {540, 960}, {540, 960}, {270, 480}, {270, 480}},
        {"high-density display doubles", {540, 960}, {1080, 1920}, {270, 480}, {540, 960}},
        {"high-density corner", {540, 960}, {1080, 1920}, {10, 20}, {20, 1880}},
        {"outside the window stays outside", {540, 960}, {540, 960}, {-10, 970}, {-10, -10}},
    };
    for (const MappingCase& c : cases) {
        const glm::vec2 got = WindowToScreen(c.point, c.window, c.drawable);
        EXPECT_FLOAT_EQ(got.x, c.screen.x) << c.name;
        EXPECT_FLOAT_EQ(got.y, c.screen.y) << c.name;
    }
}

TEST(ScreenMapping, TheReferenceCanvasFitsTheWindowWidth) {
    // The default window shows the 1080 x 1920 layout at half size; a wider window scales it up.
    EXPECT_FLOAT_EQ(ReferenceUnitsPerPixel({540, 960}, {1080, 1920}), 2.0f);
    EXPECT_FLOAT_EQ(ReferenceUnitsPerPixel({1080, 1920}, {1080, 1920}), 1.0f);
    EXPECT_FLOAT_EQ(ReferenceUnitsPerPixel({2160, 1920}, {1080, 1920}), 0.5f);
}

}  // namespace
