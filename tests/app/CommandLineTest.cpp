/*
 * Checks app::ParseCommandLine directly, without starting the game. The parser returns its options
 * together with an error text, and an empty text means success. The tests go from a full command
 * line and the defaults to the accepted limits and the refused values just past them.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLineTest, ReadsEveryOption) {
    auto r = app::ParseCommandLine({"--data-dir", "/tmp/x", "--seed", "42", "--seconds", "2.5",
                                    "--fps", "30", "--realtime", "--script", "s.txt", "--trace",
                                    "-", "--services", "ads.json"});
    // Stops the test on a parse error, since the options checked below would then mean little.
    ASSERT_TRUE(r.error.empty()) << r.error;
    const app::RunOptions& run = r.options.run;
    // The fallback given to value_or differs from the expected value, so an option left unset
    // fails its check here.
    EXPECT_EQ(run.dataDir.value_or(""), "/tmp/x");
    EXPECT_EQ(run.seed.value_or(0), 42u);
    EXPECT_DOUBLE_EQ(run.seconds, 2.5);
    EXPECT_EQ(run.fps, 30);
    EXPECT_TRUE(run.realtime);
    EXPECT_EQ(run.script.value_or(""), "s.txt");
    EXPECT_EQ(run.trace.value_or(""), "-");
    EXPECT_EQ(run.services.value_or(""), "ads.json");
}

TEST(CommandLineTest, DefaultsMatchTheHelp) {
    auto r = app::ParseCommandLine({});
    EXPECT_DOUBLE_EQ(r.options.run.seconds, 15.0);
    EXPECT_EQ(r.options.run.fps, 60);
    EXPECT_FALSE(r.options.run.realtime);
    // An absent seed stays empty instead of becoming a number, so the caller can tell "not given"
    // from a seed of 0.
    EXPECT_FALSE(r.options.run.seed.has_value());
    // The data folder's services.json, chosen by the runner once it knows the folder.
    EXPECT_FALSE(r.options.run.services.has_value());
}

// At the default 60 frames a second, 35791394 seconds make 2147483640 frames, just within
// 2147483647. One second more would make 2147483700.
TEST(CommandLineTest, TheLimitsThemselvesAreAccepted) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--fps", "3"}, {"--fps", "1000"}, {"--seconds", "35791394"}}) {
        const auto r = app::ParseCommandLine(args);
        EXPECT_TRUE(r.error.empty()) << args[0] << " " << args[1] << ": " << r.error;
    }
}

TEST(CommandLineTest, RejectsBadArguments) {
    struct Case {
        std::vector<std::string> args;
        // A fragment of the expected message, so a case need not repeat the whole text.
        const char* errorPart;
    };
    // In the case with both flags, 3000000 seconds would fit at the default 60 frames a second,
    // with 180000000 frames. At 1000 it makes 3000000000, so the limit has to be checked after the
    // last flag is read. There 2147483647 / 1000 gives the 2147483 seconds in the message.
    const Case cases[] = {
        {{"--data-dir"}, "--data-dir needs a folder"},
        {{"--data-dir", ""}, "--data-dir needs a folder"},
        {{"--fly"}, "unknown argument '--fly'"},
        {{"--seed", "-1"}, "--seed needs a whole number"},
        {{"--seed", "x"}, "--seed needs a whole number"},
        {{"--seconds", "0"}, "--seconds needs a number of seconds above 0"},
        {{"--seconds", "inf"}, "--seconds needs a number of seconds above 0"},
        {{"--seconds", "soon"}, "--seconds needs a number of seconds above 0"},
        {{"--seconds"}, "--seconds needs a number"},
        // Frames of more than 1/3 s would be cut short by the engine.
        {{"--fps", "2"}, "--fps needs a whole number from 3 to 1000"},
        {{"--fps", "1001"}, "--fps needs a whole number from 3 to 1000"},
        {{"--fps", "60.5"}, "--fps needs a whole number from 3 to 1000"},
        // More frames than the engine's frame counter holds, whichever flag comes first.
        {{"--seconds", "40000000"},
         "--seconds 40000000 at 60 frames a second is more frames than the game counts; at most "
         "35791394 seconds"},
        {{"--seconds", "3000000", "--fps", "1000"}, "at most 2147483 seconds"},
        {{"--trace"}, "--trace needs a file or -"},
        {{"--services"}, "--services needs a file"},
    };
    for (const auto& c : cases) {
        auto r = app::ParseCommandLine(c.args);
        EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << r.error;
    }
}

}  // namespace
