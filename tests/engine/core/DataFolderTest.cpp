/*
 * Checks where the game's data folder is placed and that it can be created on disk. The location
 * comes from an override if one is set, otherwise from XDG_DATA_HOME, then HOME, then a folder
 * under the working directory. Environment variables and the override belong to the whole process,
 * so the fixture saves and clears them before each test and puts them back afterwards. Tests that
 * touch the disk work in a temporary folder of their own.
 */
#include "engine/core/DataFolder.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Saves and restores the environment variables the lookup reads, and the override.
class DataFolderTest : public ::testing::Test {
protected:
    // The variables are saved before a test can change them. The folder name holds the process id
    // and the test's name, so runs side by side do not share it, and anything left under that name
    // is removed first.
    void SetUp() override {
        savedXdg_ = Get("XDG_DATA_HOME");
        savedHome_ = Get("HOME");
        DataFolder::ClearOverride();
        root_ = fs::temp_directory_path() /
                ("wingshot-datafolder-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override {
        Restore("XDG_DATA_HOME", savedXdg_);
        Restore("HOME", savedHome_);
        DataFolder::ClearOverride();
        fs::remove_all(root_);
    }

    // Keeps unset apart from set but empty, which Restore needs to bring back the exact state. The
    // text is copied because a later setenv may invalidate the pointer getenv returned.
    static std::optional<std::string> Get(const char* name) {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    }
    static void Restore(const char* name, const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }

    fs::path root_;

private:
    std::optional<std::string> savedXdg_;
    std::optional<std::string> savedHome_;
};

TEST_F(DataFolderTest, DefaultLocationFollowsTheEnvironment) {
    struct Case {
        const char* xdg;  // nullptr: unset
        const char* home;
        const char* expected;
    };
    // XDG_DATA_HOME counts only when it is an absolute path; relative, empty and unset all fall
    // through to HOME. An empty HOME is treated like a missing one and leads to "./wingshot-data".
    // A trailing slash must not end up doubled in the result.
    const Case cases[] = {
        {"/data/xdg", "/home/ann", "/data/xdg/wingshot"},
        {"/data/xdg/", "/home/ann", "/data/xdg/wingshot"},
        {"relative/xdg", "/home/ann", "/home/ann/.local/share/wingshot"},
        {"", "/home/ann", "/home/ann/.local/share/wingshot"},
        {nullptr, "/home/ann", "/home/ann/.local/share/wingshot"},
        {nullptr, "/home/ann/", "/home/ann/.local/share/wingshot"},
        {nullptr, nullptr, "./wingshot-data"},
        {"relative/xdg", "", "./wingshot-data"},
    };
    for (const Case& c : cases) {
        Restore("XDG_DATA_HOME", c.xdg ? std::optional<std::string>(c.xdg) : std::nullopt);
        Restore("HOME", c.home ? std::optional<std::string>(c.home) : std::nullopt);
        EXPECT_EQ(DataFolder::PathString(), c.expected)
            << "XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)")
            << " HOME=" << (c.home ? c.home : "(unset)");
    }
}

TEST_F(DataFolderTest, OverrideWinsUntilCleared) {
    ::setenv("XDG_DATA_HOME", "/data/xdg", 1);
    // The override is used as given, without a "wingshot" folder appended, and its trailing slash
    // is dropped so that callers can add "/DATA_SAVE" to the string.
    DataFolder::SetPath("/srv/wingshot/");
    EXPECT_EQ(DataFolder::Path(), fs::path("/srv/wingshot"));
    EXPECT_EQ(DataFolder::PathString() + "/DATA_SAVE", "/srv/wingshot/DATA_SAVE");
    DataFolder::ClearOverride();
    EXPECT_EQ(DataFolder::PathString(), "/data/xdg/wingshot");
}

TEST_F(DataFolderTest, EnsureExistsCreatesNestedFolders) {
    DataFolder::SetPath(root_ / "a" / "b");
    LogCapture log;
    EXPECT_TRUE(DataFolder::EnsureExists());
    EXPECT_TRUE(fs::is_directory(root_ / "a" / "b"));
    EXPECT_TRUE(DataFolder::EnsureExists());  // already there is fine
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(DataFolderTest, EnsureExistsReportsAFileInTheWay) {
    // The temporary stream closes at the end of this statement, so the file is on disk before the
    // loop starts.
    std::ofstream(root_ / "taken") << "not a folder";
    LogCapture log;
    // The file blocks the path in two ways: as the folder itself and as a parent of it. Both must
    // return false and log an error that names the path, without throwing.
    for (const fs::path& path : {root_ / "taken", root_ / "taken" / "below"}) {
        DataFolder::SetPath(path);
        EXPECT_FALSE(DataFolder::EnsureExists()) << path;
        EXPECT_TRUE(log.Contains(LogLevel::Error, path.string())) << path;
    }
}

}  // namespace
}  // namespace engine
