/*
 * Checks how the services configuration is read from JSON: defaults for what is left out,
 * conversion of each field, and exact messages for bad input. Parse works on a text and Load on a
 * file. Both return a result that holds either a config or an error, so tests check Ok before
 * dereferencing the config. Messages give the source, then the path of the field, then the rule it
 * broke.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/ServicesConfig.h"
#include "tests/engine/core/TestDataFolder.h"

namespace {

using platform::AdKind;
using platform::ServicesConfig;

// These defaults describe a device on which everything works: ads fill and show, the network is up
// and fetches succeed. A configuration therefore needs to name just what should differ.
TEST(ServicesConfigTest, EmptyObjectGivesTheDefaults) {
    const auto result = ServicesConfig::Parse("{}");
    ASSERT_TRUE(result.Ok()) << result.error;
    const ServicesConfig& c = *result.config;
    // The latency is optional, and comparing it with a plain number also fails if it is empty, so
    // this covers both presence and value.
    EXPECT_EQ(c.sdkInitLatency, 0.2);
    for (AdKind kind : {AdKind::Interstitial, AdKind::Rewarded, AdKind::Banner, AdKind::AppOpen,
                        AdKind::Native}) {
        // One true entry means that an ad request is filled when nothing else is configured.
        EXPECT_EQ(c.Behaviour(kind).fills, std::vector<bool>{true}) << AdKindName(kind);
        EXPECT_DOUBLE_EQ(c.Behaviour(kind).latency, 0.5);
        EXPECT_DOUBLE_EQ(c.Behaviour(kind).showSeconds, 1.0);
        EXPECT_FALSE(c.Behaviour(kind).showFails);
    }
    // The reward flag is checked for the rewarded kind alone; the parser refuses "reward" for
    // interstitials, as the error table shows.
    EXPECT_TRUE(c.rewarded.rewards);
    EXPECT_EQ(c.fetch, platform::FetchOutcome::Ok);
    EXPECT_TRUE(c.dependenciesAvailable);
    EXPECT_TRUE(c.networkReachable);
    EXPECT_FALSE(c.startedFromNotification);
    EXPECT_EQ(c.review, platform::ReviewOutcome::Ok);
    EXPECT_TRUE(c.settings.mediationKey.empty());
    EXPECT_TRUE(c.settings.interstitialUnitId.empty());
}

TEST(ServicesConfigTest, ReadsEveryField) {
    // A key must be 86 characters of letters, digits, '_' and '-'. Repeating one letter meets the
    // rule without spelling out a realistic key.
    const std::string key(86, 'K');
    // The raw text is closed and reopened around the key, because a raw string literal cannot
    // insert a variable.
    const auto result = ServicesConfig::Parse(R"({
        "ads": {
            "init": "never",
            "interstitial": {"fill": ["fail", "fail", "fill"], "latency": 2.5, "show": 3},
            "rewarded": {"show": "fail", "reward": false},
            "app_open": {"latency": 0}
        },
        "remote_config": {"values": {"ads_interval": 2.7, "name": "x", "on": true},
                          "fetch": "throttled", "latency": 1, "dependencies": "never"},
        "network": {"reachable": false,
                    "changes": [{"at": 9, "reachable": false}, {"at": 3, "reachable": true}]},
        "started_from_notification": true,
        "review": "launch_fail",
        "settings": {"mediation_key": ")" + key +
                                              R"(",
                     "interstitial_unit": "0123456789abcdef",
                     "app_open_unit": "pub-1234567890123456789012345/12345678",
                     "application_id": "com.example.game"}
    })");
    ASSERT_TRUE(result.Ok()) << result.error;
    const ServicesConfig& c = *result.config;
    // "never" is stored as an empty optional and not as a very large number, so users of this
    // field must test for a value before waiting on it.
    EXPECT_FALSE(c.sdkInitLatency.has_value());
    // The list becomes one flag per entry in the same order, with "fill" as true: fail, fail, fill
    // gives false, false, true.
    EXPECT_EQ(c.interstitial.fills, (std::vector<bool>{false, false, true}));
    EXPECT_DOUBLE_EQ(c.interstitial.latency, 2.5);
    EXPECT_DOUBLE_EQ(c.interstitial.showSeconds, 3.0);
    // "show" takes either seconds or the word "fail". The interstitial's 3 ends up in showSeconds,
    // while "fail" here sets a separate flag.
    EXPECT_TRUE(c.rewarded.showFails);
    EXPECT_FALSE(c.rewarded.rewards);
    EXPECT_DOUBLE_EQ(c.appOpen.latency, 0.0);
    // Each remote value keeps its JSON type. std::get throws if another alternative is held, so a
    // number stored as text would fail the test here.
    EXPECT_EQ(std::get<double>(c.remoteValues.at("ads_interval")), 2.7);
    EXPECT_EQ(std::get<std::string>(c.remoteValues.at("name")), "x");
    EXPECT_EQ(std::get<bool>(c.remoteValues.at("on")), true);
    EXPECT_EQ(c.fetch, platform::FetchOutcome::Throttled);
    EXPECT_DOUBLE_EQ(c.remoteLatency, 1.0);
    EXPECT_FALSE(c.dependenciesAvailable);
    EXPECT_FALSE(c.networkReachable);
    // Changes are kept in time order whatever order the file lists them in.
    ASSERT_EQ(c.networkChanges.size(), 2u);
    // The text lists 9 before 3, so finding 3 first shows that the list was sorted by time and not
    // merely copied.
    EXPECT_DOUBLE_EQ(c.networkChanges[0].at, 3.0);
    EXPECT_TRUE(c.networkChanges[0].reachable);
    EXPECT_TRUE(c.startedFromNotification);
    EXPECT_EQ(c.review, platform::ReviewOutcome::LaunchFail);
    EXPECT_EQ(c.settings.mediationKey, key);
    // Unit ids come in two accepted shapes. This one is 16 lowercase hexadecimal characters. The
    // next is "pub-" with 25 digits, a slash and 8 digits, which makes 4 + 25 + 1 + 8 = 38
    // characters.
    EXPECT_EQ(c.settings.UnitId(AdKind::Interstitial), "0123456789abcdef");
    EXPECT_EQ(c.settings.UnitId(AdKind::AppOpen), "pub-1234567890123456789012345/12345678");
    EXPECT_EQ(c.settings.applicationId, "com.example.game");
}

// Errors are compared in full, since the message is what tells someone which entry to correct.
// Unknown names are refused instead of ignored, so the misspelt "adds" is reported and does not
// silently leave the defaults in force.
TEST(ServicesConfigTest, BadTextsNameTheFileAndTheField) {
    // List positions in the messages start at zero: in ["fill", "nofill"] the bad entry is
    // fill[1]. The two bad native_unit texts both have the required 38 characters, so they fail on
    // other grounds: one has no slash, the other ends in a letter. The uppercase rewarded_unit
    // likewise has the right length and fails on case alone.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"{", "services.json: not valid JSON"},
        {"[]", "services.json: must be a JSON object"},
        {R"({"adds": {}})", "services.json: adds: unknown field"},
        {R"({"ads": []})", "services.json: ads: must be an object"},
        {R"({"ads": {"rewarded": {"latency": -1}}})",
         "services.json: ads.rewarded.latency: must be a number of seconds >= 0"},
        {R"({"ads": {"banner": {"latency": "1"}}})",
         "services.json: ads.banner.latency: must be a number of seconds >= 0"},
        {R"({"ads": {"init": "later"}})",
         "services.json: ads.init: must be a number of seconds >= 0 or \"never\""},
        {R"({"ads": {"native": {"fill": []}}})",
         "services.json: ads.native.fill: must be a non-empty list of \"fill\" or \"fail\""},
        {R"({"ads": {"interstitial": {"fill": ["fill", "nofill"]}}})",
         "services.json: ads.interstitial.fill[1]: must be one of \"fill\", \"fail\""},
        {R"({"ads": {"app_open": {"show": -2}}})",
         "services.json: ads.app_open.show: must be a number of seconds >= 0 or \"fail\""},
        {R"({"ads": {"interstitial": {"reward": true}}})",
         "services.json: ads.interstitial.reward: unknown field"},
        {R"({"ads": {"rewarded": {"reward": 1}}})",
         "services.json: ads.rewarded.reward: must be true or false"},
        {R"({"remote_config": {"values": {"ads_interval": null}}})",
         "services.json: remote_config.values.ads_interval: must be a number, a text, true or "
         "false"},
        {R"({"remote_config": {"fetch": "maybe"}})",
         "services.json: remote_config.fetch: must be one of \"ok\", \"fail\", \"throttled\", "
         "\"pending\""},
        {R"({"remote_config": {"dependencies": true}})",
         "services.json: remote_config.dependencies: must be one of \"available\", \"never\""},
        {R"({"network": {"changes": [{"at": 1}]}})",
         "services.json: network.changes[0]: needs both \"at\" and \"reachable\""},
        {R"({"network": {"changes": [{"at": 1, "reachable": true}, {"at": -1, "reachable": true}]}})",
         "services.json: network.changes[1].at: must be a number of seconds >= 0"},
        {R"({"network": {"reachable": "yes"}})",
         "services.json: network.reachable: must be true or false"},
        {R"({"started_from_notification": 1})",
         "services.json: started_from_notification: must be true or false"},
        {R"({"review": "never"})",
         "services.json: review: must be one of \"ok\", \"fail\", \"launch_fail\""},
        {R"({"settings": {"mediation_key": "short"}})",
         "services.json: settings.mediation_key: must be 86 characters of letters, digits, '_' and "
         "'-'"},
        {R"({"settings": {"rewarded_unit": "0123456789ABCDEF"}})",
         "services.json: settings.rewarded_unit: must be 16 lowercase hexadecimal characters"},
        {R"({"settings": {"banner_unit": 12}})",
         "services.json: settings.banner_unit: must be a text"},
        {R"({"settings": {"native_unit": "pub-1234567890123456789012345678901234"}})",
         "services.json: settings.native_unit: must be a publisher id and a unit number joined by "
         "'/', 38 characters"},
        {R"({"settings": {"native_unit": "pub-1234567890123456789012345/1234567x"}})",
         "services.json: settings.native_unit: must be a publisher id and a unit number joined by "
         "'/', 38 characters"},
        {R"({"settings": {"application_id": ""}})",
         "services.json: settings.application_id: must not be empty"},
    };
    // Each row is independent, and the text is printed on failure so that the failing row can be
    // found in the table.
    for (const auto& c : cases) {
        const auto result = ServicesConfig::Parse(c.text);
        EXPECT_FALSE(result.Ok()) << c.text;
        EXPECT_EQ(result.error, c.error) << c.text;
    }
}

TEST(ServicesConfigTest, LoadReadsAFileAndTreatsAMissingOneAsTheDefaults) {
    enginetest::TestDataFolder folder("services-config");
    // An output stream does not create directories, so without this the writes below would fail
    // silently and Load would see a missing file.
    std::filesystem::create_directories(folder.Path());
    // Must come before the first write, since it uses the same path and depends on the file not
    // being there. A missing file is no error and gives the ordinary defaults.
    const auto missing = ServicesConfig::Load(folder.Path() / "services.json");
    ASSERT_TRUE(missing.Ok());
    EXPECT_EQ(missing.config->sdkInitLatency, 0.2);

    const std::filesystem::path path = folder.Path() / "services.json";
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before Load opens it.
    std::ofstream(path) << R"({"review": "fail"})";
    const auto loaded = ServicesConfig::Load(path);
    ASSERT_TRUE(loaded.Ok()) << loaded.error;
    EXPECT_EQ(loaded.config->review, platform::ReviewOutcome::Fail);

    // Opening the stream again truncates the file, so the earlier valid text is fully replaced.
    std::ofstream(path) << R"({"review": 3})";
    const auto bad = ServicesConfig::Load(path);
    // Load puts the actual path in front where Parse writes "services.json", so the message points
    // at the file that was read. A number gets the same text as an unknown word.
    EXPECT_EQ(bad.error,
              path.string() + ": review: must be one of \"ok\", \"fail\", \"launch_fail\"");
}

}  // namespace
