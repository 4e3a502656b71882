// The notification texts: the shipped assets/notifications.json holds what the schedule needs,
// every authored field reaches the record, and bad texts are refused with the file, the field and
// the reason.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "tests/content/AssetTestSupport.h"

#include "content/assets/NotificationConfigLoader.h"
#include "engine/core/Log.h"

namespace contenttest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using Json = nlohmann::json;

// Reads notification texts through the config loader and checks the records that come out, first
// for the shipped file and then for a small document built here. GoodTexts supplies the valid
// document: one test reads it back entry by entry, another spoils it one case at a time and
// expects a refusal. No engine runtime is started; the tests share just the captured log, with
// printing to stderr switched off while a test runs.
class NotificationConfigTest : public ::testing::Test {
protected:
    // The switch is static and outlives the fixture, so the destructor turns it back on for tests
    // that run later in the same process.
    NotificationConfigTest() { engine::Log::SetStderrEnabled(false); }
    ~NotificationConfigTest() override { engine::Log::SetStderrEnabled(true); }

    // Members are built before the constructor body runs and destroyed after the destructor body,
    // so the capture spans the whole test.
    engine::LogCapture log;
};

TEST_F(NotificationConfigTest, ShippedTextsHaveTheEntriesTheScheduleUses) {
    const auto config = content::LoadNotificationConfig();
    ASSERT_TRUE(config.Ok()) << config.ErrorText();
    EXPECT_THAT(log.Messages(engine::LogLevel::Error), IsEmpty());
    for (const NotiType type : {NotiType::Friday, NotiType::Weekend}) {
        SCOPED_TRACE(ToString(type));
        const NotiData* entry = config.value->FindByType(type);
        // FindByType gives null when no entry has the type, so this stops the test before the
        // entry is dereferenced.
        ASSERT_NE(entry, nullptr);
        EXPECT_FALSE(entry->Title().empty());
        EXPECT_THAT(entry->Content(), Not(IsEmpty()));
        // Stricter than the parser, which accepts an empty channel ID, as the Weekend entry in
        // GoodTexts shows.
        EXPECT_FALSE(entry->ChannelID().empty());
    }
}

Json GoodTexts() {
    // The first entry leaves out the optional fields and the second fills them in, so one document
    // covers both. The keys, "virationPattern" included, must keep the loader's spelling, because
    // an unknown field is refused.
    return Json{{"dataList",
                 {{{"channelID", "fri"},
                   {"channelName", "Friday"},
                   {"channelDes", "Friday reminders"},
                   {"title", "Friday!"},
                   {"content", {"one", "two"}},
                   {"notiType", "Friday"}},
                  {{"channelID", ""},
                   {"channelName", "Weekend"},
                   {"channelDes", "Weekend reminders"},
                   {"canShowBadge", true},
                   {"virationPattern", {100, 200}},
                   {"explicitID", 7},
                   {"title", "Weekend!"},
                   {"content", {"three"}},
                   {"group", "wk"},
                   {"smallIconName", "small"},
                   {"largeIconName", "large"},
                   {"notiType", "Weekend"}}}}};
}

TEST_F(NotificationConfigTest, EveryEntryIsReadInAuthoredOrder) {
    const auto config = content::ParseNotificationConfig(GoodTexts().dump(), "texts.json");
    ASSERT_TRUE(config.Ok()) << config.ErrorText();
    // Stops on a wrong count, as both entries are then taken by index.
    ASSERT_EQ(config.value->dataList.size(), 2u);
    const NotiData& friday = config.value->dataList[0];
    EXPECT_EQ(friday.ChannelID(), "fri");
    EXPECT_EQ(friday.ChannelName(), "Friday");
    EXPECT_EQ(friday.ChannelDes(), "Friday reminders");
    EXPECT_EQ(friday.Title(), "Friday!");
    EXPECT_THAT(friday.Content(), ElementsAre("one", "two"));
    EXPECT_EQ(friday.NotiType(), NotiType::Friday);
    // The Friday entry has no icon name, and a left-out one reads as an empty string instead of
    // being an error.
    EXPECT_EQ(friday.SmallIconName(), "");

    const NotiData& weekend = config.value->dataList[1];
    EXPECT_EQ(weekend.ChannelID(), "");
    EXPECT_EQ(weekend.Group(), "wk");
    EXPECT_EQ(weekend.SmallIconName(), "small");
    EXPECT_EQ(weekend.LargeIconName(), "large");
    EXPECT_EQ(weekend.NotiType(), NotiType::Weekend);
}

TEST_F(NotificationConfigTest, BadTextsAreRefusedNamingFileFieldAndReason) {
    // A case holds a label, the change to the valid document, the path the error must name and a
    // piece of its reason. In the paths, dataList[0] is the Friday entry and dataList[1] the
    // Weekend one.
    const std::vector<SpoiledCase> cases = {
        {"no list", [](Json& d) { d.erase("dataList"); }, "dataList", "is missing"},
        {"unknown type", [](Json& d) { d["dataList"][0]["notiType"] = "Sunday"; },
         "dataList[0].notiType", "unknown name \"Sunday\""},
        {"no title", [](Json& d) { d["dataList"][1].erase("title"); }, "dataList[1].title",
         "is missing"},
        {"no bodies", [](Json& d) { d["dataList"][0]["content"] = Json::array(); },
         "dataList[0].content", "at least one body"},
        {"empty body", [](Json& d) { d["dataList"][0]["content"][1] = ""; },
         "dataList[0].content[1]", "must not be empty"},
        {"body not text", [](Json& d) { d["dataList"][1]["content"][0] = 3; },
         "dataList[1].content[0]", "expected a string"},
        {"bodies not a list", [](Json& d) { d["dataList"][1]["content"] = "three"; },
         "dataList[1].content", "expected an array"},
        {"negative vibration", [](Json& d) { d["dataList"][1]["virationPattern"][1] = -5; },
         "dataList[1].virationPattern[1]", "must be between 0 and"},
        {"misspelt optional field", [](Json& d) { d["dataList"][1]["smallIcon"] = "x"; },
         "dataList[1].smallIcon", "is not a known field"},
        {"badge not a bool", [](Json& d) { d["dataList"][1]["canShowBadge"] = "yes"; },
         "dataList[1].canShowBadge", "expected true or false"},
    };
    ExpectEachSpoilRefused(
        GoodTexts(), cases, "texts.json",
        [](const std::string& text, const std::string& name) {
            // The second string is passed on as the document's name, which is how "texts.json"
            // gets into the messages.
            return content::ParseNotificationConfig(text, name);
        },
        log);
}

}  // namespace
}  // namespace contenttest
