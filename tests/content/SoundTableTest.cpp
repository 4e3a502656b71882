// The sound table: the shipped assets/sounds.json with a clip for every sound type, and bad tables
// refused with the file, the field and the reason.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/content/AssetTestSupport.h"

#include "content/assets/SoundTableLoader.h"
#include "engine/core/Log.h"
#include "framework/audio/AudioType.h"

namespace contenttest {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;
using Json = nlohmann::json;

// Checks that the shipped sound table covers every member of AudioType, and that a table with one
// fault is refused. Both halves walk the enum's own member list, so a new sound type is demanded
// of the shipped file without a change here. GoodTable builds the valid document that each case
// then spoils, and the log capture is handed on to the shared check.
class SoundTableTest : public ::testing::Test {
protected:
    SoundTableTest() { engine::Log::SetStderrEnabled(false); }
    ~SoundTableTest() override { engine::Log::SetStderrEnabled(true); }

    engine::LogCapture log;
};

TEST_F(SoundTableTest, ShippedTableHasAClipForEverySoundType) {
    const auto table = content::LoadSoundTable();
    ASSERT_TRUE(table.Ok()) << table.ErrorText();
    EXPECT_THAT(log.Messages(engine::LogLevel::Error), IsEmpty());
    for (const auto& [name, type] : EnumMembers<AudioType>::members) {
        SCOPED_TRACE(name);
        const auto clip = table.value->GetClip(type);
        // Stops the test before the clip is dereferenced for its name and length.
        ASSERT_NE(clip, nullptr);
        EXPECT_FALSE(clip->GetName().empty());
        EXPECT_GT(clip->GetLength(), 0.0f);
    }
}

// One entry per type, in type order.
Json GoodTable() {
    // The entries follow the enum's order, and the cases depend on it: index 0 is Click and index
    // 3 is Dog. Reordering the enum would change the names expected in the reasons.
    Json clips = Json::array();
    for (const auto& [name, type] : EnumMembers<AudioType>::members) {
        clips.push_back(
            {{"audioType", name}, {"clip", "clip_" + std::string(name)}, {"length", 1}});
    }
    return Json{{"clips", clips}};
}

TEST_F(SoundTableTest, BadTablesAreRefusedNamingFileFieldAndReason) {
    // With eight types the valid entries are 0 to 7, so the repeated one is appended as clips[8].
    // A new type would move that index. Removing entry 3 leaves no entry to blame, so the missing
    // Dog is reported on the whole list.
    const std::vector<SpoiledCase> cases = {
        {"unknown type", [](Json& d) { d["clips"][0]["audioType"] = "Thunder"; },
         "clips[0].audioType", "unknown name \"Thunder\""},
        {"repeated type", [](Json& d) { d["clips"].push_back(d["clips"][0]); },
         "clips[8].audioType", "Click already has a clip at clips[0]"},
        {"type without clip", [](Json& d) { d["clips"].erase(3); }, "clips", "has no clip for Dog"},
        {"negative length", [](Json& d) { d["clips"][2]["length"] = -0.5; }, "clips[2].length",
         "must be between 0.0 and"},
        {"empty clip name", [](Json& d) { d["clips"][4]["clip"] = ""; }, "clips[4].clip",
         "must not be empty"},
        {"missing length", [](Json& d) { d["clips"][5].erase("length"); }, "clips[5].length",
         "is missing"},
    };
    ExpectEachSpoilRefused(
        GoodTable(), cases, "sounds-test.json",
        [](const std::string& text, const std::string& name) {
            return content::ParseSoundTable(text, name);
        },
        log);
}

}  // namespace
}  // namespace contenttest
