// The wingshot binary with its live services running on a services.json that makes them misbehave
// as a phone's do: ads that fail before they fill, a network that drops and comes back, remote
// values that arrive after the start. The trace must show the managers' answers: the requests
// and their back-offs, the offline cover and the reconnect, the values taken, and the schedule of
// local notifications.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "AppTestSupport.h"

namespace {

using apptest::ProcessResult;
using apptest::RunWingshot;
using Json = nlohmann::json;

constexpr double kFrame = 1.0 / 60.0;
// An event due at a time is delivered in the first frame that reaches it; the trace rounds to the
// millisecond.
constexpr double kSlack = kFrame + 0.002;

double GameTime(const Json& line) {
    return line["game_time"].get<double>();
}
double RealTime(const Json& line) {
    return line["time"].get<double>();
}

class ServicesRunTest : public apptest::FolderTest {
protected:
    // Runs the game for `seconds` on the test's data folder with `services` as services.json.
    std::vector<Json> Run(const Json& services, double seconds) {
        std::ofstream(dir / "services.json") << services.dump(2);
        const ProcessResult r = RunWingshot("--seed 5 --seconds " + std::to_string(seconds) +
                                            " --data-dir " + (dir / "data").string() +
                                            " --services " + (dir / "services.json").string() +
                                            " --trace " + (dir / "trace.jsonl").string());
        EXPECT_EQ(r.exitCode, 0) << r.output;
        return apptest::ReadTrace(dir / "trace.jsonl");
    }
};

// The lines of one event whose fields hold every given value.
std::vector<Json> Of(const std::vector<Json>& trace, const std::string& event,
                     const Json& fields = Json::object()) {
    std::vector<Json> found;
    for (const Json& line : trace) {
        bool match = line["event"] == event;
        for (auto it = fields.begin(); match && it != fields.end(); ++it) {
            match = line.contains(it.key()) && line[it.key()] == it.value();
        }
        if (match) {
            found.push_back(line);
        }
    }
    return found;
}

std::vector<double> GameTimes(const std::vector<Json>& lines) {
    std::vector<double> times;
    for (const Json& line : lines) {
        times.push_back(GameTime(line));
    }
    return times;
}

TEST_F(ServicesRunTest, AdsRetryWithBackOffTheCoverShowsOfflineAndTheAdsReconnect) {
    const Json services = {
        {"ads",
         {{"init", 0.2},
          {"interstitial", {{"fill", {"fail", "fail", "fill"}}, {"latency", 0.5}}},
          {"rewarded", {{"fill", {"fail", "fill"}}, {"latency", 0.5}}},
          {"banner", {{"fill", {"fail", "fill"}}, {"latency", 0.5}}}}},
        {"remote_config",
         {{"values", {{"ads_interval", 5}, {"ads_inters_loop", 2.7}, {"appOpenAds_ios", -1.5}}}}},
        {"network",
         {{"changes", {{{"at", 10}, {"reachable", false}}, {{"at", 13}, {"reachable", true}}}}}}};
    const std::vector<Json> trace = Run(services, 16);

    // Nothing in this run slows the game down, so the scaled back-offs and the real latencies
    // add up on one clock.
    ASSERT_TRUE(Of(trace, "time_scale").empty());
    const std::vector<Json> sdk = Of(trace, "ad_event", {{"kind", "sdk"}, {"what", "initialized"}});
    ASSERT_EQ(sdk.size(), 1u);
    const double ready = GameTime(sdk[0]);

    // The interstitial: asked for once the SDK is up, then after each failure 2 and 4 s later.
    const std::vector<double> interstitial =
        GameTimes(Of(trace, "ad_request", {{"kind", "interstitial"}}));
    ASSERT_EQ(interstitial.size(), 3u) << "a ready interstitial is not asked for again";
    EXPECT_NEAR(interstitial[0], ready, kSlack);
    EXPECT_NEAR(interstitial[1] - interstitial[0], 0.5 + 2.0, 2 * kSlack);
    EXPECT_NEAR(interstitial[2] - interstitial[1], 0.5 + 4.0, 2 * kSlack);
    EXPECT_EQ(Of(trace, "ad_event", {{"kind", "interstitial"}, {"what", "load_failed"}}).size(),
              2u);
    EXPECT_EQ(Of(trace, "ad_event", {{"kind", "interstitial"}, {"what", "loaded"}}).size(), 1u);

    // The rewarded ad 0.3 s after the SDK, again 2 s after its failure; the banner 0.5 s after
    // the SDK, made again 2 s after its failure; each once more on the reconnect.
    const std::vector<double> rewarded = GameTimes(Of(trace, "ad_request", {{"kind", "rewarded"}}));
    const std::vector<double> banner = GameTimes(Of(trace, "ad_request", {{"kind", "banner"}}));
    ASSERT_EQ(rewarded.size(), 3u);
    ASSERT_EQ(banner.size(), 3u);
    EXPECT_NEAR(rewarded[0] - ready, 0.3, kSlack);
    EXPECT_NEAR(rewarded[1] - rewarded[0], 0.5 + 2.0, 2 * kSlack);
    EXPECT_NEAR(banner[0] - ready, 0.5, kSlack);
    EXPECT_NEAR(banner[1] - banner[0], 0.5 + 2.0, 2 * kSlack);

    // The offline cover: up in the frame after the network goes, down when it comes back.
    const std::vector<Json> shown = Of(trace, "screen_shown", {{"screen", "PanelNoInternet"}});
    const std::vector<Json> hidden = Of(trace, "screen_hidden", {{"screen", "PanelNoInternet"}});
    ASSERT_EQ(shown.size(), 1u);
    ASSERT_EQ(hidden.size(), 1u);
    EXPECT_NEAR(RealTime(shown[0]), 10.0, 2 * kSlack);
    EXPECT_NEAR(RealTime(hidden[0]), 13.0, 2 * kSlack);
    EXPECT_EQ(Of(trace, "network", {{"reachable", false}}).size(), 1u);

    // The reconnect, once: the SDK is up and the interstitial ready, so it asks for a rewarded ad
    // at once and makes the banner again 0.5 s later.
    EXPECT_EQ(rewarded[2], GameTime(hidden[0]));
    EXPECT_NEAR(banner[2] - GameTime(hidden[0]), 0.5, kSlack);
    EXPECT_EQ(Of(trace, "ad_request", {{"kind", "sdk"}}).size(), 1u);

    // The loading scene's app-open ad, after its 6 s.
    const std::vector<Json> presented =
        Of(trace, "ad_event", {{"kind", "app_open"}, {"what", "presented"}});
    ASSERT_EQ(presented.size(), 1u);
    EXPECT_NEAR(RealTime(presented[0]), 6.0, 3 * kSlack);
    EXPECT_EQ(Of(trace, "ad_call", {{"kind", "app_open"}}).size(), 1u);

    // The values: the first install's cache once the service is ready, then the fetched ones,
    // whole numbers truncated toward zero; keys the server does not send keep the cached value.
    const std::vector<Json> values = Of(trace, "remote_config", {{"what", "values"}});
    ASSERT_EQ(values.size(), 2u);
    const Json cached = {{"appOpenAds", 1},         {"appOpenAds_ios", 1},
                         {"time_load_startapp", 6}, {"ads_interval", 0},
                         {"ads_inters_loop", 0},    {"ads_interval_gun_reload", 20},
                         {"source", "cache"}};
    Json fetched = cached;
    fetched["source"] = "remote";
    fetched["ads_interval"] = 5;
    fetched["ads_inters_loop"] = 2;
    fetched["appOpenAds_ios"] = -1;
    for (const auto& [expected, line] : {std::pair{cached, values[0]}, {fetched, values[1]}}) {
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            EXPECT_EQ(line[it.key()], it.value()) << it.key() << " in " << line;
        }
    }
}

TEST_F(ServicesRunTest, StartedOfflineTheCoverIsUpFromTheFirstFrameAndTheAdsReconnectOnce) {
    const Json services = {
        {"network", {{"reachable", false}, {"changes", {{{"at", 3}, {"reachable", true}}}}}}};
    const std::vector<Json> trace = Run(services, 5);

    const std::vector<Json> shown = Of(trace, "screen_shown", {{"screen", "PanelNoInternet"}});
    const std::vector<Json> hidden = Of(trace, "screen_hidden", {{"screen", "PanelNoInternet"}});
    ASSERT_EQ(shown.size(), 1u);
    ASSERT_EQ(hidden.size(), 1u);
    EXPECT_EQ(shown[0]["frame"], 1);
    EXPECT_NEAR(RealTime(hidden[0]), 3.0, 2 * kSlack);
    // Asked for at the SDK's start and once by the reconnect.
    const std::vector<double> rewarded = GameTimes(Of(trace, "ad_request", {{"kind", "rewarded"}}));
    ASSERT_EQ(rewarded.size(), 2u);
    EXPECT_EQ(rewarded[1], GameTime(hidden[0]));
}

TEST_F(ServicesRunTest, ValuesFetchedInOneRunAreTheCacheTheNextRunStartsFrom) {
    Run({{"remote_config", {{"values", {{"ads_interval", 7}, {"time_load_startapp", 2}}}}}}, 3);
    const std::vector<Json> trace = Run({{"remote_config", {{"fetch", "fail"}}}}, 3);
    const std::vector<Json> values = Of(trace, "remote_config", {{"what", "values"}});
    ASSERT_EQ(values.size(), 1u) << "a failed fetch gives no values of its own";
    EXPECT_EQ(values[0]["source"], "cache");
    EXPECT_EQ(values[0]["ads_interval"], 7);
    EXPECT_EQ(values[0]["time_load_startapp"], 2);
}

TEST_F(ServicesRunTest, TheNotificationsOfTheNext30DaysAreScheduledAtTheirWeekdaysHours) {
    const std::vector<Json> trace = Run(Json::object(), 1);
    // Hours by weekday, Sunday first: Friday has its own texts, the other days the weekend's.
    const std::map<unsigned, std::vector<int>> hours = {
        {0, {11, 15, 19, 22}}, {1, {15, 20}}, {2, {15, 20}},        {3, {15, 20}},
        {4, {15, 20}},         {5, {18, 22}}, {6, {11, 15, 19, 22}}};
    // By day ("yyyy-MM-dd", so in date order), the hours in the order scheduled.
    std::map<std::string, std::vector<int>> scheduled;
    for (const Json& line : Of(trace, "notification_scheduled")) {
        const std::string at = line["at"];
        ASSERT_EQ(at.size(), 19u) << at;
        EXPECT_EQ(at.substr(13), ":00:00") << at;
        scheduled[at.substr(0, 10)].push_back(std::stoi(at.substr(11, 2)));
        EXPECT_FALSE(line["title"].get<std::string>().empty()) << line;
        EXPECT_FALSE(line["body"].get<std::string>().empty()) << line;
    }
    const auto dayOf = [](const std::string& date) {
        return std::chrono::sys_days{std::chrono::year_month_day{
            std::chrono::year{std::stoi(date.substr(0, 4))},
            std::chrono::month{static_cast<unsigned>(std::stoi(date.substr(5, 2)))},
            std::chrono::day{static_cast<unsigned>(std::stoi(date.substr(8, 2)))}}};
    };
    // Thirty days in a row, each with its weekday's hours in order.
    ASSERT_EQ(scheduled.size(), 30u);
    EXPECT_EQ(dayOf(scheduled.rbegin()->first) - dayOf(scheduled.begin()->first),
              std::chrono::days{29});
    for (const auto& [date, slots] : scheduled) {
        EXPECT_EQ(slots, hours.at(std::chrono::weekday{dayOf(date)}.c_encoding())) << date;
    }
}

TEST_F(ServicesRunTest, UnusableNotificationTextsAreAnErrorAndTheGameStartsWithoutThem) {
    const std::filesystem::path assets = dir / "assets";
    std::filesystem::copy(WINGSHOT_ASSETS_DIR, assets);
    std::ofstream(assets / "notifications.json", std::ios::trunc)
        << R"({"dataList": [{"channelID": "daily"}]})";
    const ProcessResult r =
        RunWingshot("--seconds 1 --data-dir " + (dir / "data").string() + " --trace " +
                        (dir / "trace.jsonl").string() + " --services " + apptest::kServicesNone,
                    "WINGSHOT_ASSETS=" + assets.string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::vector<Json> trace = apptest::ReadTrace(dir / "trace.jsonl");
    EXPECT_TRUE(Of(trace, "notification_scheduled").empty());
    bool named = false;
    for (const Json& line : Of(trace, "error")) {
        const std::string message = line["message"];
        named = named || (message.find((assets / "notifications.json").string()) == 0 &&
                          message.find("starts without its notifications") != std::string::npos);
    }
    EXPECT_TRUE(named) << "an error line naming the file and what the game does about it";
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / "DATA_SAVE")) << "the game started";
}

TEST_F(ServicesRunTest, AServicesFileThatCannotBeUsedIsRefusedBeforeTheGameStarts) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"{\"ads\": {\"interstitial\": {\"fil\": [\"fill\"]}}}",
         "services.json: ads.interstitial.fil: unknown field"},
        {"{\"settings\": {\"mediation_key\": \"short\"}}",
         "services.json: settings.mediation_key: must be 86 characters"},
        {"{\"network\": {\"changes\": [{\"at\": -1, \"reachable\": true}]}}",
         "services.json: network.changes[0].at: must be a number of seconds >= 0"},
        {"[1, 2", "services.json: not valid JSON"},
    };
    for (const Case& c : cases) {
        std::ofstream(dir / "services.json") << c.text;
        const ProcessResult r = RunWingshot("--seconds 1 --data-dir " + (dir / "data").string() +
                                            " --trace " + (dir / "trace.jsonl").string() +
                                            " --services " + (dir / "services.json").string());
        EXPECT_EQ(r.exitCode, 2) << c.text;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
        EXPECT_FALSE(std::filesystem::exists(dir / "trace.jsonl")) << c.text;
        EXPECT_FALSE(std::filesystem::exists(dir / "data")) << "nothing made: " << c.text;
    }
    // The data folder's own services.json is read when none is named.
    std::filesystem::create_directories(dir / "data");
    std::ofstream(dir / "data" / "services.json") << "{\"review\": \"maybe\"}";
    const ProcessResult r = RunWingshot("--seconds 1 --data-dir " + (dir / "data").string());
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find("services.json: review: must be one of"), std::string::npos)
        << r.output;
}

}  // namespace
