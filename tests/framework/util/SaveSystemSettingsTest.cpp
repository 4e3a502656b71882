// The save helper's default key: made once per data folder from a cryptographic draw, reused,
// never replaced when its file is damaged, and never drawn from the game's seeded stream.

#include "framework/util/SaveSystemSettings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "framework/util/SaveSystem.h"
#include "tests/engine/core/TestDataFolder.h"

namespace {

using ::testing::HasSubstr;

class SaveSystemSettingsTest : public ::testing::Test {
protected:
    // The tests cause errors on purpose, so the log is kept off the console. The switch is shared
    // by the whole program, which is why the destructor turns it back on.
    SaveSystemSettingsTest() { engine::Log::SetStderrEnabled(false); }
    ~SaveSystemSettingsTest() override { engine::Log::SetStderrEnabled(true); }

    // A file that cannot be read gives "<missing>", so a comparison fails with a readable text and
    // does not throw from the helper.
    std::string SettingsText() const {
        return engine::Files::ReadAllText(SaveSystemSettings::FilePath()).value_or("<missing>");
    }

    enginetest::TestDataFolder folder{"savesettings"};
    engine::LogCapture log;
};

TEST_F(SaveSystemSettingsTest, FirstUseMakesTheFileAndLaterUsesReadIt) {
    EXPECT_EQ(SaveSystemSettings::FilePath(), folder.Path() / "save_system.settings");
    const std::string key = SaveSystem::DEFAULT_SECRET_KEY();
    EXPECT_TRUE(std::regex_match(key, std::regex("[0-9a-f]{32}"))) << key;
    const std::string text = SettingsText();
    EXPECT_EQ(nlohmann::json::parse(text).at("DEFAULT_SECRET_KEY"), key);
    // The line is logged when a key is made. The count is still 1 after the second call below,
    // which shows that the key was read back and not drawn again.
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "new default key"), 1);

    // The time is compared as well as the text, since rewriting the file with the same content
    // would leave the text equal.
    const auto written = std::filesystem::last_write_time(SaveSystemSettings::FilePath());
    EXPECT_EQ(SaveSystem::DEFAULT_SECRET_KEY(), key);
    EXPECT_EQ(SettingsText(), text);
    EXPECT_EQ(std::filesystem::last_write_time(SaveSystemSettings::FilePath()), written);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "new default key"), 1);
    // The log may say that a key was made but must not contain the key itself.
    EXPECT_THAT(log.Messages(engine::LogLevel::Info)[0], ::testing::Not(HasSubstr(key)));

    // The key is what saves are made with: its 32 characters are a 256-bit key.
    const nlohmann::json record = {{"coins", 3}};
    ASSERT_TRUE(SaveSystem::SaveGame("profile", record, key));
    std::optional<nlohmann::json> back;
    ASSERT_TRUE(SaveSystem::LoadGame("profile", back, SaveSystem::DEFAULT_SECRET_KEY()));
    EXPECT_EQ(back, record);
}

TEST_F(SaveSystemSettingsTest, EachDataFolderDrawsItsOwnKey) {
    const std::string first = SaveSystem::DEFAULT_SECRET_KEY();
    // Without its file the folder counts as new. The next call must draw again, so a key
    // remembered in memory would fail the test.
    std::filesystem::remove(SaveSystemSettings::FilePath());
    EXPECT_NE(SaveSystem::DEFAULT_SECRET_KEY(), first);
}

TEST_F(SaveSystemSettingsTest, TheDrawLeavesTheGameStreamAsItWas) {
    // The stream is seeded twice with the same number, and the second time a key is drawn in
    // between. Had the draw used the game's stream, the next number would no longer be the
    // expected one.
    engine::Random::InitState(7);
    const uint32_t expected = engine::Random::NextUInt();
    engine::Random::InitState(7);
    SaveSystem::DEFAULT_SECRET_KEY();
    EXPECT_EQ(engine::Random::NextUInt(), expected);
}

TEST_F(SaveSystemSettingsTest, ThreadsAtTheSameFirstUseGetTheKeptKey) {
    // Each thread writes to a string of its own and the vector never changes size while they run,
    // so no lock is needed. The strings are read after the joins.
    std::vector<std::string> keys(8);
    std::vector<std::thread> threads;
    for (std::string& key : keys) {
        threads.emplace_back([&key] { key = SaveSystemSettings::DefaultSecretKey(); });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    // The file decides: whichever thread's key was kept, all eight callers must have got that one.
    // Any other key would make saves that the next run cannot open.
    const std::string kept = nlohmann::json::parse(SettingsText()).at("DEFAULT_SECRET_KEY");
    for (const std::string& key : keys) {
        EXPECT_EQ(key, kept);
    }
}

TEST_F(SaveSystemSettingsTest, ADamagedFileIsAnErrorNamingItAndIsNeverReplaced) {
    // After the broken JSON shapes come keys that are almost right: upper-case letters, 31
    // characters, 33 characters, and a "g" among 32. A usable key is exactly 32 lower-case hex
    // digits.
    const char* const cases[] = {
        "",
        "not json",
        R"(["00112233445566778899aabbccddeeff"])",
        R"({})",
        R"({"DEFAULT_SECRET_KEY": 7})",
        R"({"DEFAULT_SECRET_KEY": "00112233445566778899AABBCCDDEEFF"})",
        R"({"DEFAULT_SECRET_KEY": "00112233445566778899aabbccddeef"})",
        R"({"DEFAULT_SECRET_KEY": "00112233445566778899aabbccddeeff0"})",
        R"({"DEFAULT_SECRET_KEY": "00112233445566778899aabbccddeefg"})",
    };
    // No key has been made yet, so the folder may not exist, and an ofstream does not create one.
    std::filesystem::create_directories(folder.Path());
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        // The unnamed stream is closed at the end of the statement, so the text is on disk before
        // the key is asked for.
        std::ofstream(SaveSystemSettings::FilePath(), std::ios::binary) << text;
        try {
            SaveSystem::DEFAULT_SECRET_KEY();
            ADD_FAILURE() << "a key was read";
        } catch (const SaveFileError& error) {
            EXPECT_THAT(error.what(), HasSubstr(SaveSystemSettings::FilePath().string()));
        }
        // The damaged text must survive the error. A fresh key written over it would shut out
        // every save made with the old one.
        EXPECT_EQ(SettingsText(), text);
    }

    std::filesystem::remove(SaveSystemSettings::FilePath());
    // A folder in the file's place counts as damage too, not as a missing file: it raises and is
    // left standing.
    std::filesystem::create_directories(SaveSystemSettings::FilePath());
    EXPECT_THROW(SaveSystem::DEFAULT_SECRET_KEY(), SaveFileError);
    EXPECT_TRUE(std::filesystem::is_directory(SaveSystemSettings::FilePath()));
}

TEST_F(SaveSystemSettingsTest, AGoodFileIsReadAsItIs) {
    std::filesystem::create_directories(folder.Path());
    // A further member beside the key does not make the file a damaged one.
    std::ofstream(SaveSystemSettings::FilePath())
        << R"({"DEFAULT_SECRET_KEY": "0123456789abcdef0123456789abcdef", "other": 1})";
    EXPECT_EQ(SaveSystem::DEFAULT_SECRET_KEY(), "0123456789abcdef0123456789abcdef");
}

}  // namespace
