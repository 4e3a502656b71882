// The wingshot binary as a user runs it.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct Result {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

Result RunWingshot(const std::string& args) {
    Result result;
    const std::string command = std::string(WINGSHOT_BINARY) + " " + args + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    std::array<char, 4096> buffer{};
    size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        result.output.append(buffer.data(), n);
    }
    const int status = ::pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

class BinaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("wingshot-binary-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(BinaryTest, HelpAndVersion) {
    const Result help = RunWingshot("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--script FILE"), std::string::npos);
    const Result version = RunWingshot("--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.output.rfind("wingshot ", 0), 0u);
}

TEST_F(BinaryTest, RunsAScriptAndWritesTheTrace) {
    std::ofstream(dir / "s.txt") << "at 0.5 pause\nat 0.6 resume\n";
    const Result r = RunWingshot("--data-dir " + (dir / "data").string() + " --seconds 1 --script " +
                         (dir / "s.txt").string() + " --trace " + (dir / "t.jsonl").string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::ifstream in(dir / "t.jsonl");
    const std::string trace((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(trace.find("\"event\":\"run_started\""), std::string::npos) << trace;
    EXPECT_NE(trace.find("\"event\":\"application_paused\""), std::string::npos);
    EXPECT_NE(trace.find("\"event\":\"run_ended\""), std::string::npos);
}

TEST_F(BinaryTest, BadInputExitsWithTwoAndSaysWhy) {
    std::ofstream(dir / "bad.txt") << "at 1 fly\n";
    struct Case {
        std::string args;
        std::string message;
    };
    const Case cases[] = {
        {"--script " + (dir / "bad.txt").string(), "line 1: unknown command 'fly'"},
        {"--script " + (dir / "missing.txt").string(), "cannot read script"},
        {"--fps 0", "--fps needs a whole number"},
    };
    for (const auto& c : cases) {
        const Result r = RunWingshot("--data-dir " + (dir / "data").string() + " " + c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    }
}

}  // namespace
