/*
 * Runs Files against a real scratch folder and checks three things together: the returned value,
 * what is left on disk and what was logged. Helpers that use plain streams prepare and inspect
 * files where a test must not depend on Files itself. Failures are provoked with missing folders,
 * a folder in the place of a file, or a fail point that stops an atomic write just before its
 * rename.
 */
#include "engine/core/Files.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep runs in parallel from sharing a folder.
        dir_ = fs::temp_directory_path() /
               ("wingshot-files-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed may have left a folder with the same name, so it is emptied before
        // use.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // The fail point is set through a static call and would outlive the test object. Resetting
        // it here also covers tests that end early on a failed assertion.
        Files::SetFailPointForTesting(Files::FailPoint::None);
        fs::remove_all(dir_);
    }

    static void WriteByHand(const fs::path& path, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the content is written out
        // before the caller goes on.
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string ReadByHand(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path dir_;
};

TEST_F(FilesTest, WritesThenReadsBinaryContent) {
    // 204800 bytes in a changing pattern, so a lost or cut-off chunk shows up in the comparison.
    std::vector<uint8_t> large(200 * 1024);  // larger than one read buffer
    for (size_t i = 0; i < large.size(); ++i) {
        large[i] = static_cast<uint8_t>(i * 31);
    }
    // NUL, line feed and carriage return would be damaged by string handling or newline
    // translation. The order matters too: both paths are reused, so the empty content must shrink
    // a large file to nothing.
    const std::vector<std::vector<uint8_t>> contents = {
        {0x00, 0xFF, '\n', '\r', 0x00, 0x7F, 'x'},
        large,
        {},  // an empty file is content, not absence
    };
    for (const std::vector<uint8_t>& content : contents) {
        SCOPED_TRACE(content.size());
        const fs::path atomic = dir_ / "atomic.bin";
        const fs::path plain = dir_ / "plain.bin";
        ASSERT_TRUE(Files::WriteAtomic(atomic, content));
        ASSERT_TRUE(Files::WriteAllBytes(plain, content));
        EXPECT_EQ(Files::ReadAllBytes(atomic), content);
        EXPECT_EQ(Files::ReadAllBytes(plain), content);
        EXPECT_FALSE(Files::Exists(dir_ / "atomic.bin.tmp"));
    }
}

TEST_F(FilesTest, OverwritesAndReadsText) {
    const fs::path path = dir_ / "notes.txt";
    ASSERT_TRUE(Files::WriteAtomic(path, std::string_view("a much longer first version")));
    // The new text is shorter than the old, so leftovers of the first version would show at its
    // end.
    ASSERT_TRUE(Files::WriteAtomic(path, std::string_view("second")));
    EXPECT_EQ(Files::ReadAllText(path), "second");
    ASSERT_TRUE(Files::WriteAllBytes(path, std::vector<uint8_t>{'o', 'k'}));
    EXPECT_EQ(Files::ReadAllText(path), "ok");
}

TEST_F(FilesTest, MissingFileIsQuiet) {
    // Absence is an ordinary answer here: the calls return empty or false and must log nothing at
    // any level.
    LogCapture log;
    const fs::path path = dir_ / "absent";
    EXPECT_FALSE(Files::Exists(path));
    EXPECT_EQ(Files::ReadAllBytes(path), std::nullopt);
    EXPECT_EQ(Files::ReadAllText(path), std::nullopt);
    EXPECT_FALSE(Files::Delete(path));
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(FilesTest, DeleteRemovesAFile) {
    const fs::path path = dir_ / "old";
    WriteByHand(path, "x");
    EXPECT_TRUE(Files::Exists(path));
    EXPECT_TRUE(Files::Delete(path));
    EXPECT_FALSE(Files::Exists(path));
}

TEST_F(FilesTest, ReadingAFolderIsAnError) {
    LogCapture log;
    // A folder does exist, so unlike an absent file the empty result comes with an error that
    // names the path and the reason.
    EXPECT_EQ(Files::ReadAllBytes(dir_), std::nullopt);
    EXPECT_TRUE(log.Contains(LogLevel::Error, dir_.string()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Is a directory"));
}

TEST_F(FilesTest, InterruptedAtomicWriteKeepsThePreviousFile) {
    const fs::path path = dir_ / "save.dat";
    WriteByHand(path, "previous");
    // The new content reaches the target only through the rename, so stopping before it must leave
    // the old file whole and remove the temporary.
    Files::SetFailPointForTesting(Files::FailPoint::BeforeRename);
    LogCapture log;
    EXPECT_FALSE(Files::WriteAtomic(path, std::string_view("replacement")));
    EXPECT_EQ(ReadByHand(path), "previous");
    EXPECT_FALSE(Files::Exists(dir_ / "save.dat.tmp"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, path.string()));

    // The same write then succeeds, which shows that the failure left nothing behind to block it.
    Files::SetFailPointForTesting(Files::FailPoint::None);
    EXPECT_TRUE(Files::WriteAtomic(path, std::string_view("replacement")));
    EXPECT_EQ(ReadByHand(path), "replacement");
}

TEST_F(FilesTest, FailedWritesReportPathAndReason) {
    struct Case {
        const char* name;
        fs::path target;
        const char* reason;
    };
    fs::create_directories(dir_ / "occupied");
    const Case cases[] = {
        {"missing folder", dir_ / "no-such-folder" / "f", "No such file or directory"},
        // Fails at the rename, after the temporary was written: it must be cleaned up.
        {"folder in the way", dir_ / "occupied", "Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A capture per case keeps the messages of one case from satisfying the checks of the
        // next.
        LogCapture log;
        EXPECT_FALSE(Files::WriteAtomic(c.target, std::string_view("data")));
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.target.string()));
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.reason));
        fs::path temporary = c.target;
        // This appends to the file name itself, where the slash operator would add a path
        // component.
        temporary += ".tmp";
        EXPECT_FALSE(Files::Exists(temporary));
    }
    LogCapture log;
    EXPECT_FALSE(Files::WriteAllBytes(dir_ / "no-such-folder" / "f", std::vector<uint8_t>{1}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No such file or directory"));
    // The failed rename must leave the folder it ran into untouched.
    EXPECT_TRUE(fs::is_directory(dir_ / "occupied"));
}

TEST_F(FilesTest, MoveAsideReplacesAnOlderAside) {
    const fs::path path = dir_ / "prefs";
    const fs::path aside = dir_ / "prefs.corrupt";
    WriteByHand(aside, "older");
    WriteByHand(path, "newer");
    EXPECT_TRUE(Files::MoveAside(path, aside));
    EXPECT_FALSE(Files::Exists(path));
    EXPECT_EQ(ReadByHand(aside), "newer");

    LogCapture log;
    // The source is gone by now. The move must fail without first discarding the file that was set
    // aside earlier.
    EXPECT_FALSE(Files::MoveAside(path, aside));
    EXPECT_TRUE(log.Contains(LogLevel::Error, path.string()));
    EXPECT_EQ(ReadByHand(aside), "newer");
}

}  // namespace
}  // namespace engine
