/*
 * Parses argument lists and checks the window options that come out, without opening a window. A
 * good list leaves the error empty and fills options.window; a bad one is judged by how its error
 * text begins.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

using app::ParseCommandLine;

TEST(WindowOptions, DefaultsAreAPortraitWindowInRealTime) {
    const app::ParseResult parsed = ParseCommandLine({});
    // The assertion ends the test on a refused list, so the checks below only read options that
    // were accepted.
    ASSERT_EQ(parsed.error, "");
    EXPECT_FALSE(parsed.options.window.headless);
    EXPECT_EQ(parsed.options.window.width, 540);
    EXPECT_EQ(parsed.options.window.height, 960);
    // The Given flags tell a value typed on the command line from a default, which the number
    // alone could not show.
    EXPECT_FALSE(parsed.options.window.secondsGiven);
    EXPECT_FALSE(parsed.options.window.fpsGiven);
    EXPECT_FALSE(parsed.options.window.screenshotTime.has_value());
}

TEST(WindowOptions, GoodValuesAreTaken) {
    // --screenshot takes two values, the time and then the file, so "--seconds" is read as the
    // next option.
    const app::ParseResult parsed =
        ParseCommandLine({"--window", "720x1280", "--screenshot", "12.5", "hunt.png", "--seconds",
                          "20", "--fps", "30"});
    ASSERT_EQ(parsed.error, "");
    const app::WindowOptions& window = parsed.options.window;
    EXPECT_FALSE(window.headless);
    EXPECT_EQ(window.width, 720);
    EXPECT_EQ(window.height, 1280);
    EXPECT_EQ(window.screenshotTime, 12.5);
    EXPECT_EQ(window.screenshotFile, "hunt.png");
    EXPECT_TRUE(window.secondsGiven);
    EXPECT_TRUE(window.fpsGiven);
}

TEST(WindowOptions, HeadlessIsTaken) {
    const app::ParseResult parsed = ParseCommandLine({"--headless", "--seconds", "3"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_TRUE(parsed.options.window.headless);
}

TEST(WindowOptions, BadValuesSayWhatIsNeeded) {
    // Each list is refused for its own reason: 10 is under the lower limit of 90, 9000 is over
    // 8192, and --headless and --screenshot are each accepted alone but not together.
    const struct {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--window"}, "--window needs a size WxH"},
        {{"--window", "800"}, "--window needs a size WxH in pixels"},
        {{"--window", "x600"}, "--window needs a size WxH in pixels"},
        {{"--window", "800x600x2"}, "--window needs a size WxH in pixels"},
        {{"--window", "10x10"}, "--window needs a size WxH in pixels, each from 90 to 8192"},
        {{"--window", "540x9000"}, "--window needs a size WxH in pixels"},
        {{"--screenshot", "2"}, "--screenshot needs a time in seconds (0 or more) and a PNG file"},
        {{"--screenshot", "-1", "a.png"}, "--screenshot needs a time in seconds"},
        {{"--screenshot", "soon", "a.png"}, "--screenshot needs a time in seconds"},
        {{"--screenshot", "inf", "a.png"}, "--screenshot needs a time in seconds"},
        {{"--headless", "--screenshot", "1", "a.png"}, "--screenshot draws the window's frame"},
    };
    for (const auto& c : cases) {
        const app::ParseResult parsed = ParseCommandLine(c.args);
        // Searching backwards from position 0 can only match at the very start, so this is a
        // prefix test: a row may give just the beginning of the message.
        EXPECT_EQ(parsed.error.rfind(c.error, 0), 0u) << c.args.back() << ": " << parsed.error;
    }
}

}  // namespace
