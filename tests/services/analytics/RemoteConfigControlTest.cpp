// RemoteConfigControl: the built-in values, the preference cache with its own defaults, and the
// fetched values, read only once their activation is complete and kept sane when they are not.

#include "services/analytics/RemoteConfigControl.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/PreferenceStore.h"
#include "platform/Services.h"
#include "tests/services/analytics/AnalyticsFixture.h"

namespace {

using Values = std::array<int, 6>;  // in key order, appOpenAds first

// Before InitializeRemoteConfig runs the component holds these. They differ from kCacheDefaults in
// ads_interval (20 against 0) and ads_inters_loop (45 against 0), so those two positions show
// which set a component holds.
constexpr Values kBuiltIn = {1, 1, 6, 20, 45, 20};
constexpr Values kCacheDefaults = {1, 1, 6, 0, 0, 20};
constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();
const double kInf = std::numeric_limits<double>::infinity();

// The order must stay that of the constants above, because the arrays are compared position by
// position.
Values Read(const RemoteConfigControl& c) {
    return {c.appOpenAds,   c.appOpenAds_ios,  c.time_load_startapp,
            c.ads_interval, c.ads_inters_loop, c.ads_interval_gun_reload};
}

class RemoteConfigControlTest : public servicestest::AnalyticsTest {
protected:
    // The object is kept in `services` so that a test can destroy it. A second call overwrites the
    // pointer, so the earlier object has to be gone by then.
    RemoteConfigControl& Add() {
        services = engine::GameObject::Create("Services");
        return *services->AddComponent<RemoteConfigControl>();
    }

    engine::GameObject* services = nullptr;
};

TEST_F(RemoteConfigControlTest, AFetchThatBringsNothingLeavesTheCacheWithItsOwnDefaults) {
    struct Case {
        platform::FetchOutcome outcome;
        std::string stateLog;
        std::string statusLog;  // a prefix of the line
    };
    const std::vector<Case> cases = {
        {platform::FetchOutcome::Fail, "Fetch encountered an error.",
         "Fetch failed for unknown reason"},
        {platform::FetchOutcome::Throttled, "Fetch encountered an error.",
         "Fetch throttled until "},
        {platform::FetchOutcome::Pending, "Fetch completed successfully!",
         "Latest Fetch call still pending."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stateLog + " / " + c.statusLog);
        // Each case starts with no stored preferences, otherwise values saved by an earlier case
        // would stand in for the cache defaults.
        engine::PreferenceStore::Reset();
        platform::ServicesConfig config;
        config.fetch = c.outcome;
        // Both numbers differ from the cache defaults (99 against 0, 0 against 1), so a failed
        // fetch that still applied them would show in Read.
        config.remoteValues = {{"ads_interval", 99.0}, {"appOpenAds", 0.0}};
        Install(config);
        RemoteConfigControl& remote = Add();
        int fetchDone = 0;
        remote.OnFetchDone = [&fetchDone] { ++fetchDone; };
        EXPECT_EQ(Read(remote), kBuiltIn);

        remote.InitializeRemoteConfig();
        EXPECT_EQ(Read(remote), kCacheDefaults) << "the cache did not replace the built-in values";
        Run(1.0);
        EXPECT_EQ(Read(remote), kCacheDefaults);
        // The callback fires once for a failed, throttled or pending fetch as well, so it marks
        // the end of the attempt and not its success.
        EXPECT_EQ(fetchDone, 1);
        // This holds for the pending case too, although its state line says that the fetch
        // completed.
        EXPECT_FALSE(remote.isDataFetched);
        EXPECT_EQ(RemoteEvents("fetch"), 1) << "the fetch was retried";
        EXPECT_EQ(Logged(c.stateLog), 1);
        int statusLines = 0;
        for (const engine::LogEntry& entry : log.Entries()) {
            // Searching backwards from position 0 can match only at the start, which makes this a
            // prefix test. The throttled line goes on after its prefix, so it can't be compared
            // whole.
            statusLines += entry.message.rfind(c.statusLog, 0) == 0 ? 1 : 0;
        }
        EXPECT_EQ(statusLines, 1);

        // The manager, the trace and the log are emptied here so that the counts of one above
        // apply to a single case.
        engine::Object::DestroyImmediate(services);
        remoteTrace.clear();
        log.Clear();
    }
}

TEST_F(RemoteConfigControlTest, FetchedValuesAreReadOnceActiveAndKeptSane) {
    // The same fetched number for a switch (appOpenAds) and a wait (ads_interval), over cached
    // values of 3 and 4.
    struct Case {
        std::string name;
        double fetched;
        int appOpenAds;
        int ads_interval;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Fractions are cut towards zero: 2.7 gives 2 and -1.5 gives -1. A wait also can't go below 0,
    // so -1.5 and -1e12 give 0 for ads_interval. Values past the int range stop at its ends, while
    // NaN and the infinities leave the cached 3 and 4.
    const std::vector<Case> cases = {
        {"fraction", 2.7, 2, 2},         {"negative fraction", -1.5, -1, 0},
        {"not a number", nan, 3, 4},     {"plus infinity", kInf, 3, 4},
        {"minus infinity", -kInf, 3, 4}, {"just past the int range", 2147483648.0, kMax, kMax},
        {"huge", 1e12, kMax, kMax},      {"hugely negative", -1e12, kMin, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::PreferenceStore::Reset();
        engine::PreferenceStore::SetInt("appOpenAds", 3);
        engine::PreferenceStore::SetInt("ads_interval", 4);
        platform::ServicesConfig config;
        config.remoteValues = {{"appOpenAds", c.fetched}, {"ads_interval", c.fetched}};
        Install(config);
        RemoteConfigControl& remote = Add();
        // It starts as zeros, so a callback that never runs fails the comparison below.
        Values atFetchDone{};
        remote.OnFetchDone = [&] { atFetchDone = Read(remote); };

        remote.InitializeRemoteConfig();
        Run(1.0);
        // These are the cache defaults with the stored 3 and 4 in place of the first and fourth
        // values.
        EXPECT_EQ(atFetchDone, (Values{3, 1, 6, 4, 0, 20}))
            << "values were read before their activation completed";
        EXPECT_EQ(remote.appOpenAds, c.appOpenAds);
        EXPECT_EQ(remote.ads_interval, c.ads_interval);
        EXPECT_TRUE(remote.isDataFetched);
        // The cache receives the corrected number, not the fetched one: for 2.7 it holds 2.
        EXPECT_EQ(engine::PreferenceStore::GetInt("appOpenAds"), c.appOpenAds);
        EXPECT_EQ(engine::PreferenceStore::GetInt("ads_interval"), c.ads_interval);

        engine::Object::DestroyImmediate(services);
    }
}

TEST_F(RemoteConfigControlTest, TheCacheCarriesFetchedValuesToTheNextRun) {
    platform::ServicesConfig first;
    // The two appOpenAds keys are left out, so they stay at their default of 1 in the next run.
    first.remoteValues = {{"time_load_startapp", 3.0},
                          {"ads_interval", 33.0},
                          {"ads_inters_loop", 44.0},
                          {"ads_interval_gun_reload", 55.0}};
    Install(first);
    Add().InitializeRemoteConfig();
    Run(1.0);
    Restart(services);

    platform::ServicesConfig second;
    // With the fetch failing, the second run can get 3, 33, 44 and 55 from nowhere but the cache.
    second.fetch = platform::FetchOutcome::Fail;
    platform::Services& platformServices = Install(second);
    RemoteConfigControl& remote = Add();
    EXPECT_EQ(Read(remote), kBuiltIn) << "the cache must wait for the service";
    remote.InitializeRemoteConfig();
    const Values cached = {1, 1, 3, 33, 44, 55};
    EXPECT_EQ(Read(remote), cached);
    const platform::ConfigValue asDefault =
        platformServices.GetRemoteConfig().GetValue("ads_inters_loop");
    // 44 is neither the built-in 45 nor the cache default 0, so it must have come from the first
    // run.
    EXPECT_EQ(asDefault.source, platform::ValueSource::Default);
    EXPECT_EQ(asDefault.DoubleValue(), 44.0) << "the cached values are the remote defaults";
    Run(1.0);
    EXPECT_EQ(Read(remote), cached);
}

TEST_F(RemoteConfigControlTest, AManagerGoneBeforeItsValuesActivateReadsNothing) {
    Install(platform::ServicesConfig{});
    RemoteConfigControl& remote = Add();
    // The callback runs after the fetch and before activation completes, so the manager goes away
    // between the two. Activation still finishes, but no value may be read from it.
    remote.OnFetchDone = [this] { engine::Object::Destroy(services); };
    remote.InitializeRemoteConfig();
    Run(1.0);
    EXPECT_EQ(RemoteEvents("activated"), 1);
    for (const nlohmann::json& fields : remoteTrace) {
        // An entry without a source gives an empty text and passes, so just the reads of fetched
        // values fail here.
        EXPECT_NE(fields.value("source", ""), "remote");
    }
}

}  // namespace
