// The window's frame written as a PNG, drawn on SDL's offscreen (EGL) surface so that it needs
// no display. Skipped where no OpenGL 3.3 context can be made at all.

#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

struct WingshotRun {
    int exitCode = -1;
    std::string output;
};

// The GL driver keeps allocations of its own for the life of the process; the leak checker of a
// sanitizer build leaves out only those.
WingshotRun RunWingshot(const std::string& args) {
    WingshotRun run;
    const std::string command =
        "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "
        "LSAN_OPTIONS=suppressions=" WINGSHOT_SOURCE_DIR "/tests/app/window/lsan-gl.supp " +
        std::string(WINGSHOT_BINARY) + " " + args + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    std::array<char, 4096> buffer{};
    size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        run.output.append(buffer.data(), n);
    }
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("wingshot-shot-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

// The home screen opens behind the loading cover after 6 seconds.
TEST_F(ScreenshotTest, WritesTheFrameShownAtItsTime) {
    const std::filesystem::path png = dir / "home.png";
    const WingshotRun run = RunWingshot("--window 270x480 --fps 30 --screenshot 7 " + png.string() +
                                        " --data-dir " + (dir / "data").string() + " --services " +
                                        WINGSHOT_SOURCE_DIR "/app/examples/services-none.json");
    if (run.output.find("cannot take a screenshot") != std::string::npos) {
        GTEST_SKIP() << "no OpenGL 3.3 context on this machine: " << run.output;
    }
    ASSERT_EQ(run.exitCode, 0) << run.output;
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* pixels = stbi_load(png.c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr) << "not a PNG: " << png;
    EXPECT_EQ(width, 270);
    EXPECT_EQ(height, 480);
    bool varied = false;
    for (int i = 1; i < width * height && !varied; ++i) {
        varied = std::equal(pixels, pixels + 4, pixels + 4 * i) == false;
    }
    stbi_image_free(pixels);
    EXPECT_TRUE(varied) << "the frame is one flat colour";
}

TEST_F(ScreenshotTest, ARunThatEndsFirstOrAnUnwritableFileFails) {
    const std::string common = " --window 270x480 --fps 30 --data-dir " + (dir / "data").string();
    const WingshotRun early =
        RunWingshot("--seconds 0.5 --screenshot 2 " + (dir / "late.png").string() + common);
    if (early.output.find("cannot take a screenshot") != std::string::npos) {
        GTEST_SKIP() << "no OpenGL 3.3 context on this machine: " << early.output;
    }
    EXPECT_EQ(early.exitCode, 1) << early.output;
    EXPECT_NE(early.output.find("the run ended before the screenshot's time"), std::string::npos)
        << early.output;
    EXPECT_FALSE(std::filesystem::exists(dir / "late.png"));

    const WingshotRun unwritable =
        RunWingshot("--screenshot 0 " + (dir / "missing" / "shot.png").string() + common);
    EXPECT_EQ(unwritable.exitCode, 1) << unwritable.output;
    EXPECT_NE(unwritable.output.find("cannot write the screenshot"), std::string::npos)
        << unwritable.output;
}

}  // namespace
