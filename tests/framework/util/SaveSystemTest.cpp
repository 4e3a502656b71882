// The encrypted JSON save helper: the file it writes, loading it back, its two events, the name
// rules, and every way a load or save can fail without losing the file.

#include "framework/util/SaveSystem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "framework/util/AesOperation.h"
#include "tests/engine/core/TestDataFolder.h"

namespace {

using engine::LogLevel;
using ::testing::HasSubstr;
using ::testing::Not;

struct Profile {
    std::string name;
    int coins = 0;
    float volume = 0.0f;
    std::vector<int> guns;

    // Comparing the float exactly is fine for the test record, since 0.75 has an exact binary form
    // and comes back unchanged from JSON.
    bool operator==(const Profile&) const = default;
};
// This generates the conversions to and from JSON. The reading side requires each field, so a file
// without "name" fails with an error that names it.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Profile, name, coins, volume, guns)

// Another record, to show what a file of one record does when read as another.
struct Settings {
    std::string language;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Settings, language)

const Profile kProfile{"Quackers", 1250, 0.75f, {1, 4, 17}};
const std::string kKey = "00112233445566778899aabbccddeeff";

class SaveSystemTest : public ::testing::Test {
protected:
    // The events belong to the program, not to the test. The ids are kept because the handlers
    // hold this fixture's address and have to be removed again.
    SaveSystemTest() {
        engine::Log::SetStderrEnabled(false);
        savedId_ = SaveSystem::GameDataSaved.Subscribe([this] { ++saved; });
        loadedId_ = SaveSystem::GameDataLoaded.Subscribe(
            [this](const std::any& object) { loaded.push_back(object); });
    }
    // A handler left behind would be called by the next test's save and write into a destroyed
    // fixture. The fail point and the console switch are global as well, so they are reset even if
    // the test stopped halfway.
    ~SaveSystemTest() override {
        SaveSystem::GameDataSaved.Unsubscribe(savedId_);
        SaveSystem::GameDataLoaded.Unsubscribe(loadedId_);
        engine::Files::SetFailPointForTesting(engine::Files::FailPoint::None);
        engine::Log::SetStderrEnabled(true);
    }

    // The ending is added whatever the name holds, so "profile.json" becomes "profile.json.json".
    std::filesystem::path FileOf(const std::string& name) const {
        return folder.Path() / (name + ".json");
    }
    std::string ReadFile(const std::string& name) const {
        return engine::Files::ReadAllText(FileOf(name)).value_or("<missing>");
    }
    // The folder is made first because an ofstream does not create it and would fail without a
    // word. Binary mode keeps the bytes as given.
    void WriteFile(const std::string& name, const std::string& text) const {
        std::filesystem::create_directories(folder.Path());
        std::ofstream(FileOf(name), std::ios::binary) << text;
    }
    // Every entry the helper logged, joined, to show what never reaches the log.
    std::string AllLogText() const {
        std::string all;
        for (const engine::LogEntry& entry : log.Entries()) {
            all += entry.message + "\n";
        }
        return all;
    }

    enginetest::TestDataFolder folder{"savesystem"};
    engine::LogCapture log;
    int saved = 0;
    // The records the load event handed over, in order. They arrive as std::any, so a test also
    // checks that the type inside is the one that was loaded.
    std::vector<std::any> loaded;

private:
    std::uint64_t savedId_ = 0;
    std::uint64_t loadedId_ = 0;
};

TEST_F(SaveSystemTest, SavesBase64TextAndLoadsAnEqualRecord) {
    ASSERT_TRUE(SaveSystem::SaveGame("profile", kProfile, kKey));
    EXPECT_EQ(saved, 1);
    // The success line goes out at Error level, so that is the level the tests look at, for loads
    // as well.
    EXPECT_EQ(log.Messages(LogLevel::Error), std::vector<std::string>{"Saved successfully!"});

    const std::string text = ReadFile("profile");
    EXPECT_TRUE(std::regex_match(text, std::regex("[A-Za-z0-9+/]+={0,2}"))) << text;
    // With exceptions switched off, the parser returns a discarded value for text that is not
    // JSON. This shows that the record is not lying in the file as plain JSON.
    EXPECT_TRUE(nlohmann::json::parse(text, nullptr, false).is_discarded());
    // Decrypting directly, without LoadGame, checks the file format by itself. A mistake made
    // alike in saving and loading would otherwise cancel out.
    EXPECT_EQ(nlohmann::json::parse(AesOperation::DecryptString(kKey, text)),
              nlohmann::json(kProfile));
    // The temporary file beside the target must be gone once the save has succeeded.
    EXPECT_FALSE(std::filesystem::exists(FileOf("profile").string() + ".tmp"));

    log.Clear();
    std::optional<Profile> profile;
    ASSERT_TRUE(SaveSystem::LoadGame("profile", profile, kKey));
    EXPECT_EQ(profile, kProfile);
    ASSERT_EQ(loaded.size(), 1u);
    // The pointer form of any_cast gives null for another type, so the assertion ends the test
    // before the next line follows the pointer.
    ASSERT_NE(std::any_cast<Profile>(&loaded[0]), nullptr);
    EXPECT_EQ(*std::any_cast<Profile>(&loaded[0]), kProfile);
    EXPECT_EQ(log.Messages(LogLevel::Error),
              std::vector<std::string>{"Loaded profile successfully!"});

    // The load that keeps nothing still raises the event with the record.
    EXPECT_TRUE(SaveSystem::LoadGame<Profile>("profile", kKey));
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(std::any_cast<Profile>(loaded[1]), kProfile);
    EXPECT_EQ(saved, 1);
    EXPECT_THAT(AllLogText(), Not(HasSubstr("Quackers")));
}

TEST_F(SaveSystemTest, SavingAgainReplacesTheFileWithTheSameTextForTheSameRecord) {
    ASSERT_TRUE(SaveSystem::SaveGame("profile", kProfile, kKey));
    const std::string first = ReadFile("profile");
    // The same record under the same key gives the same text, so the different text further down
    // can only come from the changed coins.
    ASSERT_TRUE(SaveSystem::SaveGame("profile", kProfile, kKey));
    EXPECT_EQ(ReadFile("profile"), first);

    Profile richer = kProfile;
    richer.coins = 99999;
    ASSERT_TRUE(SaveSystem::SaveGame("profile", richer, kKey));
    EXPECT_NE(ReadFile("profile"), first);
    std::optional<Profile> profile;
    ASSERT_TRUE(SaveSystem::LoadGame("profile", profile, kKey));
    EXPECT_EQ(profile, richer);
    // Each save raises the event, including the second one, which left the file's text as it was.
    EXPECT_EQ(saved, 3);
}

TEST_F(SaveSystemTest, LoadingANameWithNoFileGivesNothing) {
    // The object starts out filled, which shows that a load that finds nothing empties it and does
    // not leave the old record in place.
    std::optional<Profile> profile = kProfile;
    EXPECT_FALSE(SaveSystem::LoadGame("absent", profile, kKey));
    EXPECT_EQ(profile, std::nullopt);
    EXPECT_FALSE(SaveSystem::LoadGame<Profile>("absent", kKey));
    EXPECT_TRUE(loaded.empty());
    const std::string line =
        "File not found at path: " + FileOf("absent").string() + ", nothing will be loaded.";
    // Both forms of the load log the line, so it appears twice.
    EXPECT_EQ(log.Messages(LogLevel::Error), (std::vector<std::string>{line, line}));
    // A key of the wrong length is the caller's fault whether or not the file exists.
    EXPECT_THROW(SaveSystem::LoadGame("absent", profile, "short key"), engine::ArgumentError);
    EXPECT_THROW(SaveSystem::LoadGame<Profile>("absent", "short key"), engine::ArgumentError);
}

// What a damaged save must never do: load something, raise the event, or change the file.
TEST_F(SaveSystemTest, AFileThatCannotBeLoadedRaisesATypedErrorAndStaysAsItWas) {
    ASSERT_TRUE(SaveSystem::SaveGame("profile", kProfile, kKey));
    const std::string good = ReadFile("profile");
    std::string tampered = good;
    // The replacement is "A", or "B" where an "A" already stands, so the text always changes but
    // stays valid Base64. The damage is therefore found only after decrypting.
    tampered[good.size() / 2] = tampered[good.size() / 2] == 'A' ? 'B' : 'A';
    std::string deep;
    // This builds 2,000 arrays inside one another. The text is well-formed JSON, so nothing but
    // its depth can make the load fail.
    for (int i = 0; i < 2000; ++i) {
        deep = "[" + deep + "]";
    }
    using Cause = DecryptionError::Cause;
    struct Case {
        const char* name;
        std::string fileText;
        std::string key;
        std::optional<Cause> cause;  // nothing: a SaveFileError
        const char* why;
    };
    // Base64 writes 3 bytes as 4 characters. Cutting 3 characters leaves a broken group, while
    // cutting 4 leaves whole groups whose bytes no longer fill the 16-byte AES blocks. From "not
    // JSON inside" on, the text decrypts properly and the fault is in the content, so no
    // decryption cause is expected.
    const Case cases[] = {
        {"a wrong key", good, "ffeeddccbbaa99887766554433221100", Cause::BadPadding, "padding"},
        {"a changed character", tampered, kKey, Cause::NotText, "not UTF-8"},
        {"cut inside a group", good.substr(0, good.size() - 3), kKey, Cause::BadBase64, "Base64"},
        {"cut at a group", good.substr(0, good.size() - 4), kKey, Cause::Truncated, "truncated"},
        {"empty", "", kKey, Cause::Truncated, "truncated"},
        {"plain JSON", R"({"name":"Quackers"})", kKey, Cause::BadBase64, "Base64"},
        {"not JSON inside", AesOperation::EncryptString(kKey, "coins=3"), kKey, std::nullopt,
         "is not JSON"},
        {"another record", AesOperation::EncryptString(kKey, R"({"language":"en"})"), kKey,
         std::nullopt, "'name' not found"},
        {"a field of another type",
         AesOperation::EncryptString(kKey, R"({"name":"a","coins":"x","volume":1,"guns":[]})"),
         kKey, std::nullopt, "type must be number"},
        {"nested too deep", AesOperation::EncryptString(kKey, deep), kKey, std::nullopt,
         "nested deeper"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile("profile", c.fileText);
        log.Clear();
        // Both forms of the load run on the same file, since each has to raise the same error.
        for (const bool keepObject : {true, false}) {
            std::optional<Profile> profile = kProfile;
            try {
                if (keepObject) {
                    SaveSystem::LoadGame("profile", profile, c.key);
                } else {
                    SaveSystem::LoadGame<Profile>("profile", c.key);
                }
                ADD_FAILURE() << "the load succeeded";
            } catch (const DecryptionError& error) {
                // An empty expected cause equals no real one, so a decryption error in a case that
                // expects a plain SaveFileError fails here.
                EXPECT_EQ(c.cause, error.GetCause());
                EXPECT_THAT(error.what(), HasSubstr(FileOf("profile").string()));
                EXPECT_THAT(error.what(), HasSubstr(c.why));
            } catch (const SaveFileError& error) {
                // The reverse check: a case that names a cause must not end up as a plain
                // SaveFileError.
                EXPECT_EQ(c.cause, std::nullopt);
                EXPECT_THAT(error.what(), HasSubstr(FileOf("profile").string()));
                EXPECT_THAT(error.what(), HasSubstr(c.why));
            }
            if (keepObject) {
                EXPECT_EQ(profile, std::nullopt);
            }
        }
        // This is checked after both loads, so neither of them may have raised the event with a
        // half-read record.
        EXPECT_TRUE(loaded.empty());
        EXPECT_EQ(ReadFile("profile"), c.fileText);
        EXPECT_EQ(log.Count(LogLevel::Error, "successfully"), 0);
        EXPECT_THAT(AllLogText(), Not(HasSubstr("Quackers")));
    }
}

TEST_F(SaveSystemTest, AFolderInThePlaceOfTheFileCannotBeRead) {
    // This makes a folder called profile.json. Something is there but cannot be read as a file, so
    // the load raises and does not return false as it does for an absent name.
    std::filesystem::create_directories(FileOf("profile"));
    std::optional<Profile> profile;
    EXPECT_THROW(SaveSystem::LoadGame("profile", profile, kKey), SaveFileError);
    EXPECT_EQ(profile, std::nullopt);
    EXPECT_TRUE(loaded.empty());
}

TEST_F(SaveSystemTest, AFailedSaveRaisesAndKeepsThePreviousFile) {
    ASSERT_TRUE(SaveSystem::SaveGame("profile", kProfile, kKey));
    const std::string before = ReadFile("profile");
    // The good save above has already counted, so the counter and the log start afresh and the
    // final zeros speak of the failed saves alone.
    saved = 0;
    log.Clear();
    Profile changed = kProfile;
    changed.coins = 1;

    // This makes the write itself fail although the key and the record are good.
    engine::Files::SetFailPointForTesting(engine::Files::FailPoint::BeforeRename);
    try {
        SaveSystem::SaveGame("profile", changed, kKey);
        ADD_FAILURE() << "the save succeeded";
    } catch (const SaveFileError& error) {
        EXPECT_THAT(error.what(), HasSubstr(FileOf("profile").string()));
    }
    // It is switched off before the next checks, which would otherwise fail for this reason and
    // not for their own.
    engine::Files::SetFailPointForTesting(engine::Files::FailPoint::None);

    // Nothing is written for a bad key or a record that JSON cannot hold.
    EXPECT_THROW(SaveSystem::SaveGame("profile", changed, "short key"), engine::ArgumentError);
    // The byte 0xFF occurs nowhere in valid UTF-8, so the record cannot be written as JSON. The
    // caller must see that as a SaveFileError and not as the JSON library's own exception.
    changed.name = "\xFF";
    EXPECT_THROW(SaveSystem::SaveGame("profile", changed, kKey), SaveFileError);

    EXPECT_EQ(ReadFile("profile"), before);
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(log.Count(LogLevel::Error, "Saved successfully!"), 0);
}

TEST_F(SaveSystemTest, AFileWhereTheDataFolderShouldBeFailsTheSave) {
    // Only the parent is made, so that a plain file can take the very path where the save needs a
    // folder.
    std::filesystem::create_directories(folder.Path().parent_path());
    std::ofstream(folder.Path()) << "in the way";
    EXPECT_THROW(SaveSystem::SaveGame("profile", kProfile, kKey), SaveFileError);
    EXPECT_EQ(saved, 0);
    // The file in the way is removed before the fixture's folder object is destroyed.
    std::filesystem::remove(folder.Path());
}

TEST_F(SaveSystemTest, NamesMustBePlainFileNames) {
    // The last name is built with its length because a plain literal would end at the null
    // character and become "a". The others cover the empty name, the two dot names, both kinds of
    // slash and an absolute path.
    const std::string bad[] = {"",           ".",      "..",   "a/b",
                               "../profile", "/tmp/x", "a\\b", std::string("a\0b", 3)};
    for (const std::string& name : bad) {
        SCOPED_TRACE(::testing::PrintToString(name));
        EXPECT_THROW(SaveSystem::SaveGame(name, kProfile, kKey), engine::ArgumentError);
        std::optional<Profile> profile = kProfile;
        EXPECT_THROW(SaveSystem::LoadGame(name, profile, kKey), engine::ArgumentError);
        // The object is emptied even though the call raises, so a caller who catches the error
        // does not go on with an old record.
        EXPECT_EQ(profile, std::nullopt);
        EXPECT_THROW(SaveSystem::LoadGame<Profile>(name, kKey), engine::ArgumentError);
    }
    // The names are turned down before anything touches the disk: not even the data folder has
    // been made.
    EXPECT_FALSE(std::filesystem::exists(folder.Path()));
    EXPECT_EQ(saved, 0);

    // Dots are allowed as long as the name is not just "." or "..", so leading dots, inner dots
    // and a name that already ends in .json all work.
    for (const std::string name : {"my save", ".hidden", "..twice", "a.b", "profile.json"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(SaveSystem::SaveGame(name, kProfile, kKey));
        EXPECT_TRUE(std::filesystem::exists(FileOf(name)));
        std::optional<Profile> profile;
        EXPECT_TRUE(SaveSystem::LoadGame(name, profile, kKey));
        EXPECT_EQ(profile, kProfile);
    }
}

TEST_F(SaveSystemTest, EveryHandlerRunsOnceEvenWhenOneThrows) {
    int after = 0;
    // The throwing handler is subscribed before the counting one, so the counter proves that the
    // calls go on after the exception. The exception is logged, and the save still reports
    // success.
    const auto thrower =
        SaveSystem::GameDataSaved.Subscribe([] { throw std::runtime_error("handler failed"); });
    const auto later = SaveSystem::GameDataSaved.Subscribe([&after] { ++after; });
    EXPECT_TRUE(SaveSystem::SaveGame("profile", kProfile, kKey));
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "handler failed"));

    SaveSystem::GameDataSaved.Unsubscribe(thrower);
    SaveSystem::GameDataSaved.Unsubscribe(later);
    SaveSystem::GameDataSaved.Unsubscribe(later);  // a second time does nothing
    EXPECT_TRUE(SaveSystem::SaveGame("profile", kProfile, kKey));
    EXPECT_EQ(saved, 2);
    EXPECT_EQ(after, 1);
    // An empty handler is turned down when it subscribes, not later when a save would have to call
    // it.
    EXPECT_THROW(SaveSystem::GameDataSaved.Subscribe(nullptr), engine::ArgumentError);
}

TEST_F(SaveSystemTest, AHandlerMayUnsubscribeItselfAndLoadFromInsideTheEvent) {
    // The handler needs its own id, which exists only once Subscribe has returned. It therefore
    // captures the variable by reference, and the id is filled in by the time a save calls it.
    std::uint64_t id = 0;
    std::optional<Profile> inner;
    id = SaveSystem::GameDataSaved.Subscribe([&] {
        // The handler goes on using its captures after removing itself, so the event must keep it
        // alive until it returns. An event that held a plain mutex during its calls would hang on
        // this line.
        SaveSystem::GameDataSaved.Unsubscribe(id);
        SaveSystem::LoadGame("profile", inner, kKey);
    });
    EXPECT_TRUE(SaveSystem::SaveGame("profile", kProfile, kKey));
    // The inner load found the whole record, so the event is raised only once the file is in
    // place.
    EXPECT_EQ(inner, kProfile);
    EXPECT_EQ(loaded.size(), 1u);
    EXPECT_EQ(SaveSystem::GameDataSaved.SubscriberCount(), 1);  // the fixture's own
}

TEST_F(SaveSystemTest, OtherThreadsMaySubscribeAndUnsubscribeDuringSaves) {
    std::atomic<bool> done{false};
    // This count is not checked, as it depends on how often a save falls between a subscribe and
    // an unsubscribe. It is declared before the threads because their handlers write to it.
    std::atomic<int> calls{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            while (!done.load()) {
                const auto id = SaveSystem::GameDataSaved.Subscribe([&calls] { ++calls; });
                SaveSystem::GameDataSaved.Unsubscribe(id);
            }
        });
    }
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(SaveSystem::SaveGame("profile", kProfile, kKey));
    }
    // The threads loop until they see this flag, so it has to be set before the joins.
    done = true;
    for (std::thread& thread : threads) {
        thread.join();
    }
    // The fixture's handler was called for each of the 20 saves while others came and went. A
    // plain int will do for it, since the saves and their handlers run on this thread.
    EXPECT_EQ(saved, 20);
    // Every handler the threads added is gone again, and the fixture's own was not removed by
    // mistake.
    EXPECT_EQ(SaveSystem::GameDataSaved.SubscriberCount(), 1);
}

}  // namespace
