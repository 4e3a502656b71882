// The window's frame written as a PNG, drawn on SDL's offscreen (EGL) surface so that it needs
// no display. Skipped where no OpenGL 3.3 context can be made at all.

#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "tests/app/AppTestSupport.h"

namespace {

using apptest::ProcessResult;

// A run in a window on the offscreen surface.
ProcessResult RunWingshot(const std::string& args) {
    // SDL reads both variables from the environment of the process: offscreen gives it a surface
    // without a display, dummy an audio device without sound hardware.
    return apptest::RunWingshot(
        args, "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + apptest::kGlLeakSuppressions,
        false);
}

class ScreenshotTest : public apptest::FolderTest {};

// The home screen opens behind the loading cover after 6 seconds.
TEST_F(ScreenshotTest, WritesTheFrameShownAtItsTime) {
    const std::filesystem::path png = dir / "home.png";
    const ProcessResult run =
        RunWingshot("--window 270x480 --fps 30 --screenshot 7 " + png.string() + " --data-dir " +
                    (dir / "data").string() + " --services " + apptest::kServicesNone);
    // This check comes before the exit code is asserted, so a machine without a context skips the
    // test and does not fail it.
    if (run.output.find("cannot take a screenshot") != std::string::npos) {
        GTEST_SKIP() << "no OpenGL 3.3 context on this machine: " << run.output;
    }
    ASSERT_EQ(run.exitCode, 0) << run.output;
    int width = 0;
    int height = 0;
    int channels = 0;
    // Asking for 4 channels makes stb return RGBA whatever the file holds, so pixel i starts at
    // byte 4 * i. The buffer belongs to the test until stbi_image_free.
    stbi_uc* pixels = stbi_load(png.c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr) << "not a PNG: " << png;
    EXPECT_EQ(width, 270);
    EXPECT_EQ(height, 480);
    bool varied = false;
    // Compares each pixel with the first one and stops at the first difference; it starts at 1, as
    // pixel 0 would only match itself.
    for (int i = 1; i < width * height && !varied; ++i) {
        varied = std::equal(pixels, pixels + 4, pixels + 4 * i) == false;
    }
    stbi_image_free(pixels);
    EXPECT_TRUE(varied) << "the frame is one flat colour";
}

TEST_F(ScreenshotTest, ARunThatEndsFirstOrAnUnwritableFileFails) {
    const std::string common = " --window 270x480 --fps 30 --data-dir " + (dir / "data").string();
    // The run lasts 0.5 seconds and the picture is due at 2, so its time never comes: exit code 1,
    // and no file left behind.
    const ProcessResult early =
        RunWingshot("--seconds 0.5 --screenshot 2 " + (dir / "late.png").string() + common);
    if (early.output.find("cannot take a screenshot") != std::string::npos) {
        GTEST_SKIP() << "no OpenGL 3.3 context on this machine: " << early.output;
    }
    EXPECT_EQ(early.exitCode, 1) << early.output;
    EXPECT_NE(early.output.find("the run ended before the screenshot's time"), std::string::npos)
        << early.output;
    EXPECT_FALSE(std::filesystem::exists(dir / "late.png"));

    // The folder "missing" is never created, so the PNG has nowhere to go even though its time, 0,
    // is reached.
    const ProcessResult unwritable =
        RunWingshot("--screenshot 0 " + (dir / "missing" / "shot.png").string() + common);
    EXPECT_EQ(unwritable.exitCode, 1) << unwritable.output;
    EXPECT_NE(unwritable.output.find("cannot write the screenshot"), std::string::npos)
        << unwritable.output;
}

}  // namespace
