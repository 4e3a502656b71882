#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLineTest, ReadsFlagsAndDataDir) {
    auto r = app::ParseCommandLine({"--data-dir", "/tmp/x", "--version"});
    EXPECT_TRUE(r.error.empty());
    EXPECT_EQ(r.options.dataDir.value_or(""), "/tmp/x");
    EXPECT_TRUE(r.options.showVersion);
    EXPECT_FALSE(r.options.showHelp);
}

TEST(CommandLineTest, RejectsBadArguments) {
    struct Case {
        std::vector<std::string> args;
        const char* errorPart;
    };
    const Case cases[] = {
        {{"--data-dir"}, "--data-dir needs a folder"},
        {{"--data-dir", ""}, "--data-dir needs a folder"},
        {{"--fly"}, "unknown argument '--fly'"},
    };
    for (const auto& c : cases) {
        auto r = app::ParseCommandLine(c.args);
        EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << r.error;
    }
}

}  // namespace
