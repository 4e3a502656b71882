/*
 * Checks that typed preferences survive the trip between memory and preferences.json, and that a
 * file the store cannot use is not lost. The store is reached through static calls, so its state
 * is shared and each test works in a data folder of its own. The first access loads the file,
 * setters and deletions change memory, Save writes if something changed, and Reload makes the next
 * access read from disk again. An unusable file is moved aside whole, while a single unusable
 * entry is skipped and written back.
 */
#include "engine/core/PreferenceStore.h"

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "TestDataFolder.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Each test gets its own empty data folder and a store with nothing in memory.
class PreferenceStoreTest : public ::testing::Test {
protected:
    enginetest::TestDataFolder folder_{"prefs"};
    // Refers into folder_, so it must stay declared after it: members are initialised in
    // declaration order.
    const fs::path& dir_ = folder_.Path();

    fs::path File() const { return dir_ / "preferences.json"; }
    fs::path Aside() const { return dir_ / "preferences.json.corrupt"; }

    // The folder is created first because an output stream does not create directories. Binary
    // mode keeps the bytes exact, and the temporary stream closes at the end of the statement, so
    // the file is complete before the store reads it.
    void WriteFile(const std::string& text) const {
        fs::create_directories(dir_);
        std::ofstream(File(), std::ios::binary) << text;
    }
    // A file that cannot be opened reads as an empty string.
    static std::string ReadFile(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Saves, then reads everything back from disk as a fresh start would.
    static void SaveAndReload() {
        // A failed ASSERT leaves only this helper; the calling test carries on with its next
        // statement.
        ASSERT_TRUE(PreferenceStore::Save());
        PreferenceStore::Reload();
    }
};

TEST_F(PreferenceStoreTest, IntsAndStringsSurviveSaveAndReload) {
    const int ints[] = {0, -1, 42, INT_MIN, INT_MAX};
    // These need care on the way through JSON: an empty value, characters that must be escaped,
    // and a letter of two UTF-8 bytes.
    const std::string strings[] = {"", "plain", "quote \" backslash \\ newline \n",
                                   "Ente \xC3\xA4"};
    for (size_t i = 0; i < std::size(ints); ++i) {
        PreferenceStore::SetInt("int" + std::to_string(i), ints[i]);
    }
    for (size_t i = 0; i < std::size(strings); ++i) {
        PreferenceStore::SetString("string" + std::to_string(i), strings[i]);
    }
    SaveAndReload();
    for (size_t i = 0; i < std::size(ints); ++i) {
        // The default 7 is not among the stored values, so a lost key cannot pass for a saved one.
        EXPECT_EQ(PreferenceStore::GetInt("int" + std::to_string(i), 7), ints[i]);
    }
    for (size_t i = 0; i < std::size(strings); ++i) {
        EXPECT_EQ(PreferenceStore::GetString("string" + std::to_string(i), "?"), strings[i]);
    }
}

TEST_F(PreferenceStoreTest, FloatsSurviveBitForBit) {
    const float floats[] = {0.1f,
                            -0.0f,
                            1.0f / 3.0f,
                            FLT_MAX,
                            -FLT_MAX,
                            FLT_MIN,
                            std::numeric_limits<float>::denorm_min(),
                            16777217.0f,
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    for (size_t i = 0; i < std::size(floats); ++i) {
        PreferenceStore::SetFloat("f" + std::to_string(i), floats[i]);
    }
    // NaN is checked apart with isnan, so its exact bits are not compared. Like the infinities
    // above, it has no JSON number form.
    PreferenceStore::SetFloat("nan", std::nanf(""));
    SaveAndReload();
    for (size_t i = 0; i < std::size(floats); ++i) {
        // Comparing bits tells -0.0 from 0.0, which == treats as equal.
        EXPECT_EQ(std::bit_cast<uint32_t>(PreferenceStore::GetFloat("f" + std::to_string(i), 7)),
                  std::bit_cast<uint32_t>(floats[i]))
            << floats[i];
    }
    EXPECT_TRUE(std::isnan(PreferenceStore::GetFloat("nan")));
}

TEST_F(PreferenceStoreTest, ReadingWithAnotherTypeGivesTheDefault) {
    PreferenceStore::SetInt("int", 3);
    PreferenceStore::SetFloat("float", 2.5f);
    PreferenceStore::SetString("string", "4");
    for (int pass = 0; pass < 2; ++pass) {  // in memory, then from disk
        SCOPED_TRACE(pass == 0 ? "in memory" : "after reload");
        // Nothing is converted between types: the stored int 3 gives the default -1 as a float,
        // not 3, and the text "4" further down is not parsed as an int.
        EXPECT_EQ(PreferenceStore::GetFloat("int", -1.0f), -1.0f);
        EXPECT_EQ(PreferenceStore::GetString("int", "def"), "def");
        EXPECT_EQ(PreferenceStore::GetInt("float", -1), -1);
        EXPECT_EQ(PreferenceStore::GetInt("string", -1), -1);
        EXPECT_EQ(PreferenceStore::GetInt("missing", -1), -1);
        EXPECT_TRUE(PreferenceStore::HasKey("int"));
        EXPECT_FALSE(PreferenceStore::HasKey("missing"));
        SaveAndReload();
    }
    // Setting a key with another type replaces the entry, so the earlier int is gone.
    PreferenceStore::SetString("int", "now text");
    EXPECT_EQ(PreferenceStore::GetInt("int", -1), -1);
    EXPECT_EQ(PreferenceStore::GetString("int"), "now text");
}

TEST_F(PreferenceStoreTest, DeletionsAreSaved) {
    PreferenceStore::SetInt("keep", 1);
    PreferenceStore::SetInt("drop", 2);
    SaveAndReload();
    PreferenceStore::DeleteKey("drop");
    // Deleting an unknown key must be harmless.
    PreferenceStore::DeleteKey("never there");
    // A deletion lives in memory until it is saved. If Save left the key in the file, this reload
    // would bring it back.
    SaveAndReload();
    EXPECT_TRUE(PreferenceStore::HasKey("keep"));
    EXPECT_FALSE(PreferenceStore::HasKey("drop"));

    PreferenceStore::DeleteAll();
    SaveAndReload();
    EXPECT_FALSE(PreferenceStore::HasKey("keep"));
}

TEST_F(PreferenceStoreTest, SaveWithoutChangesWritesNothing) {
    // Reading a missing key and deleting what is not there do not count as changes, so Save
    // succeeds without even creating the folder.
    EXPECT_EQ(PreferenceStore::GetInt("anything"), 0);
    PreferenceStore::DeleteKey("anything");
    PreferenceStore::DeleteAll();
    EXPECT_TRUE(PreferenceStore::Save());
    EXPECT_FALSE(fs::exists(dir_));

    PreferenceStore::SetInt("a", 1);
    ASSERT_TRUE(PreferenceStore::Save());
    // Replace the file behind the store's back: any further write would overwrite this.
    const std::string marker = R"({"a": {"type": "int", "value": 99}})";
    WriteFile(marker);
    PreferenceStore::SetInt("a", 1);  // same value: not a change
    // Still 1 and not the 99 on disk, because the store does not look at the file again until a
    // reload.
    EXPECT_EQ(PreferenceStore::GetInt("a"), 1);
    EXPECT_TRUE(PreferenceStore::Save());
    EXPECT_EQ(ReadFile(File()), marker);
}

TEST_F(PreferenceStoreTest, LoadsLazilyFromTheDataFolder) {
    WriteFile(R"({"runs": {"type": "int", "value": 12},
                  "name": {"type": "string", "value": "Ann"},
                  "volume": {"type": "float", "value": 0.5}})");
    // This first access triggers the load, so the file has to be written before it.
    EXPECT_EQ(PreferenceStore::GetInt("runs"), 12);
    EXPECT_EQ(PreferenceStore::GetString("name"), "Ann");
    EXPECT_EQ(PreferenceStore::GetFloat("volume"), 0.5f);

    // Moving the data folder takes effect at the next reload, not before.
    const fs::path other = dir_ / "other";
    DataFolder::SetPath(other);
    EXPECT_EQ(PreferenceStore::GetInt("runs"), 12);
    PreferenceStore::Reload();
    EXPECT_FALSE(PreferenceStore::HasKey("runs"));
    // The new folder does not exist yet; Save has to create it.
    PreferenceStore::SetInt("runs", 1);
    ASSERT_TRUE(PreferenceStore::Save());
    EXPECT_TRUE(fs::exists(other / "preferences.json"));
}

TEST_F(PreferenceStoreTest, DamagedFileIsSetAsideAndReported) {
    struct Case {
        const char* name;
        std::string text;
        const char* reason;  // expected in the error
    };
    // The array and the number are valid JSON, but the top level must be an object, and the error
    // names the kind found instead. The deep case has balanced brackets, so it is refused for its
    // depth and not as a parse error.
    const Case cases[] = {
        {"empty", "", "parse error"},
        {"not json", "volume=0.8", "parse error"},
        {"truncated", R"({"a": {"type": "int", "val)", "parse error"},
        {"array", R"([1, 2, 3])", "array"},
        {"number", "42", "number"},
        {"bad utf-8", "{\"a\xff\": 1}", "parse error"},
        // Deep enough to overflow the stack if it were copied or written back.
        {"nested too deep",
         R"({"a": {"type": "int", "value": 1}, "b": )" + std::string(100000, '[') +
             std::string(100000, ']') + "}",
         "nested deeper than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset drops what the previous case left in memory, and removing the old copy makes sure
        // the one checked below comes from this case.
        PreferenceStore::Reset();
        fs::remove(Aside());
        WriteFile(c.text);
        LogCapture log;
        // This access loads the file, moves it aside and logs, so the capture must already be in
        // place.
        EXPECT_FALSE(PreferenceStore::HasKey("a"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, File().string()));
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.reason));
        EXPECT_FALSE(fs::exists(File()));
        EXPECT_EQ(ReadFile(Aside()), c.text);

        // The store carries on and a fresh file replaces the damaged one; the copy stays.
        PreferenceStore::SetInt("a", 5);
        ASSERT_TRUE(PreferenceStore::Save());
        PreferenceStore::Reload();
        EXPECT_EQ(PreferenceStore::GetInt("a"), 5);
        EXPECT_EQ(ReadFile(Aside()), c.text);
        fs::remove(File());
    }
}

TEST_F(PreferenceStoreTest, DamagedFileThatCannotBeMovedIsNeverOverwritten) {
    WriteFile("{ damaged");
    // The folder is not empty, so a file cannot be renamed over it.
    fs::create_directories(Aside() / "occupied");  // a folder in the way makes the rename fail
    LogCapture log;
    PreferenceStore::SetInt("a", 1);
    // There is a change to save, yet Save must refuse: writing would destroy the only copy of the
    // damaged text.
    EXPECT_FALSE(PreferenceStore::Save());
    EXPECT_EQ(ReadFile(File()), "{ damaged");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not be saved"));
}

TEST_F(PreferenceStoreTest, UnknownEntriesAreSkippedButKept) {
    // Each entry but the first breaks one rule: no type and value object, an unknown type, a value
    // that does not fit, or an extra field. 4294967296 exceeds INT_MAX, 2147483647, and 1e300
    // exceeds FLT_MAX, about 3.4e38.
    WriteFile(R"({
        "good":     {"type": "int", "value": 1},
        "bare":     5,
        "newtype":  {"type": "bool", "value": true},
        "fraction": {"type": "int", "value": 1.5},
        "huge":     {"type": "int", "value": 4294967296},
        "wide":     {"type": "float", "value": 1e300},
        "textnum":  {"type": "float", "value": "0.5"},
        "extra":    {"type": "int", "value": 1, "note": "x"},
        "nested":   {"type": "grid", "value": [[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]}
    })");
    LogCapture log;
    EXPECT_EQ(PreferenceStore::GetInt("good"), 1);
    const char* skipped[] = {"bare", "newtype", "fraction", "huge",
                             "wide", "textnum", "extra",    "nested"};
    for (const char* key : skipped) {
        EXPECT_FALSE(PreferenceStore::HasKey(key)) << key;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "'" + std::string(key) + "'")) << key;
    }
    // Unusable entries cost a warning each; they do not make the whole file count as damaged.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_FALSE(fs::exists(Aside()));

    // Written back untouched unless this build replaces or deletes them.
    PreferenceStore::SetInt("good", 2);
    PreferenceStore::SetString("bare", "replaced");
    PreferenceStore::DeleteKey("fraction");
    ASSERT_TRUE(PreferenceStore::Save());
    // With exceptions off, a parse failure yields a discarded value, which the is_object check
    // then catches.
    const nlohmann::json saved = nlohmann::json::parse(ReadFile(File()), nullptr, false);
    ASSERT_TRUE(saved.is_object());
    EXPECT_EQ(saved["newtype"], nlohmann::json::parse(R"({"type": "bool", "value": true})"));
    EXPECT_EQ(saved["huge"]["value"], 4294967296);
    EXPECT_EQ(saved["nested"]["value"].dump(), "[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]");
    EXPECT_EQ(saved["bare"]["value"], "replaced");
    EXPECT_FALSE(saved.contains("fraction"));
    EXPECT_EQ(saved["good"]["value"], 2);
}

TEST_F(PreferenceStoreTest, FailedSaveKeepsChangesForLater) {
    // A file where the data folder should be makes the folder impossible to create.
    fs::create_directories(dir_);
    std::ofstream(dir_ / "blocker") << "x";
    // The path runs through a regular file, so creating the folder fails until the blocker is
    // removed.
    DataFolder::SetPath(dir_ / "blocker" / "data");
    PreferenceStore::Reset();
    PreferenceStore::SetInt("score", 10);
    {
        LogCapture log;
        EXPECT_FALSE(PreferenceStore::Save());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "blocker"));
    }
    EXPECT_EQ(PreferenceStore::GetInt("score"), 10);

    fs::remove(dir_ / "blocker");
    // No setter runs between the two saves, so this one writes the score only if the failed save
    // left the change pending. The reload then proves it reached the disk.
    EXPECT_TRUE(PreferenceStore::Save());
    PreferenceStore::Reload();
    EXPECT_EQ(PreferenceStore::GetInt("score"), 10);
}

}  // namespace
}  // namespace engine
