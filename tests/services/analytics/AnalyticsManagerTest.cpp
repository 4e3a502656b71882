// AnalyticsManager: the shapes of the events it sends, the first run's play time logged once per
// install, and analytics failures that never reach the game.

#include "services/analytics/AnalyticsManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/PreferenceStore.h"
#include "platform/Services.h"
#include "tests/services/analytics/AnalyticsFixture.h"

namespace {

using Parameters = std::vector<std::pair<std::string, std::string>>;

// One call the analytics service received: which of its calls ("bare", "one", "list",
// "property"), the name, and the parameters (the property's value as the one parameter).
struct Call {
    std::string kind;
    std::string name;
    Parameters parameters;
    bool operator==(const Call&) const = default;
};

// GoogleTest finds this by name when a comparison fails and prints, for example, "one level_start
// level=3" instead of the raw bytes of the struct.
void PrintTo(const Call& call, std::ostream* os) {
    *os << call.kind << " " << call.name;
    for (const auto& [name, value] : call.parameters) {
        *os << " " << name << "=" << value;
    }
}

// Stands in for the analytics client and tags each call with the overload it came through, so a
// test can tell a bare event from one with an empty list. The services own this object, so it
// keeps references to the test's list and failure switch. Both must outlive its last call.
class RecordingAnalytics : public platform::AnalyticsService {
public:
    RecordingAnalytics(std::vector<Call>& calls, bool& fails) : calls_(calls), fails_(fails) {}

    void LogEvent(const std::string& name) override { Record({"bare", name, {}}); }
    void LogEvent(const std::string& name, const std::string& parameterName,
                  const std::string& parameterValue) override {
        Record({"one", name, {{parameterName, parameterValue}}});
    }
    void LogEvent(const std::string& name,
                  const std::vector<platform::AnalyticsParameter>& parameters) override {
        Call call{"list", name, {}};
        for (const platform::AnalyticsParameter& p : parameters) {
            call.parameters.emplace_back(p.name, p.value);
        }
        Record(call);
    }
    void SetUserProperty(const std::string& name, const std::string& value) override {
        Record({"property", name, {{name, value}}});
    }

private:
    // Throws before anything is stored, so a failed call leaves the list as it was.
    void Record(Call call) {
        if (fails_) {
            throw std::runtime_error("analytics client down");
        }
        calls_.push_back(std::move(call));
    }
    std::vector<Call>& calls_;
    bool& fails_;
};

// Fixture with a recording client and a clock the test moves by hand. Time passes for the manager
// only when a test assigns `now`, so play times come out exact.
class AnalyticsManagerTest : public servicestest::AnalyticsTest {
protected:
    void SetUp() override {
        AnalyticsTest::SetUp();
        // The recorder has to be in place before a manager is added, and it replaces the client
        // that Install has just built.
        Install(platform::ServicesConfig{})
            .SetAnalytics(std::make_unique<RecordingAnalytics>(calls, fails));
        // The clock is a static of the manager and this one reads a member of the fixture, so
        // TearDown must put the real clock back before the fixture is gone.
        AnalyticsManager::Now = [this] { return now; };
    }
    void TearDown() override {
        AnalyticsManager::Now = [] { return engine::DateTime::Now(); };
        AnalyticsTest::TearDown();
    }
    // Adds the manager without running a frame. `services` keeps its object so that a test can
    // destroy it or restart the run.
    AnalyticsManager& Add() {
        services = engine::GameObject::Create("Services");
        return *services->AddComponent<AnalyticsManager>();
    }
    // Pauses and resumes at once, so the next call is a fresh pause again.
    void Pause() {
        runtime.SetApplicationPaused(true);
        runtime.SetApplicationPaused(false);
    }

    std::vector<Call> calls;
    bool fails = false;
    engine::DateTime now = engine::DateTime::FromLocal(2026, 12, 28, 9, 0, 0);
    engine::GameObject* services = nullptr;
};

// The shape depends on which of the two texts is empty. A placement always brings the list form,
// even with an empty error. With both empty, a single empty placement is sent. An error without a
// placement gives the bare event, and the error text is not sent at all.
TEST_F(AnalyticsManagerTest, AdEventsTakeTheShapeTheirDetailsAllow) {
    struct Case {
        std::string placement;
        std::string error;
        Call sent;
    };
    const std::vector<Case> cases = {
        {"InterstitialAdClosedEvent_tap_to_play",
         "",
         {"list",
          "inter_ad",
          {{"placement", "InterstitialAdClosedEvent_tap_to_play"}, {"error", ""}}}},
        {"InterstitialAdShowFailedEvent",
         "no fill",
         {"list",
          "inter_ad",
          {{"placement", "InterstitialAdShowFailedEvent"}, {"error", "no fill"}}}},
        {"", "", {"one", "inter_ad", {{"placement", ""}}}},
        {"", "no fill", {"bare", "inter_ad", {}}},
    };
    AnalyticsManager& analytics = Add();
    for (const Case& c : cases) {
        SCOPED_TRACE("placement \"" + c.placement + "\", error \"" + c.error + "\"");
        calls.clear();
        analytics.LogAdsEvent("inter_ad", c.placement, c.error);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0], c.sent);
    }
}

// Runs every logger twice, first with a working client to check the exact call, then with a
// failing one to check that the exception stops inside the manager.
TEST_F(AnalyticsManagerTest, EachLoggerSendsItsEvent) {
    struct Case {
        std::function<void(AnalyticsManager&)> log;
        Call sent;
    };
    // The first row shows that a negative time is passed on as it is. The checkpoint row shows
    // that the argument becomes part of the event's name, "_2" giving "level_checkpoint_2", and is
    // not sent as a parameter.
    const std::vector<Case> cases = {
        {[](AnalyticsManager& a) { a.LogEventTimesInFirstSection(-12); },
         {"one", "times_per_first_section", {{"timeplayed", "-12"}}}},
        {[](AnalyticsManager& a) { a.LogLevelStartEvent("3"); },
         {"one", "level_start", {{"level", "3"}}}},
        {[](AnalyticsManager& a) { a.LogLevelStartNoParamEvent(); }, {"bare", "level_start", {}}},
        {[](AnalyticsManager& a) { a.LogLevelCompleteEvent("3"); },
         {"one", "level_complete", {{"level", "3"}}}},
        {[](AnalyticsManager& a) { a.LogLevelCompleteNoParamEvent(); },
         {"bare", "level_complete", {}}},
        {[](AnalyticsManager& a) { a.LogLevelFailEvent("3", "2"); },
         {"list", "level_fail", {{"level", "3"}, {"failcount", "2"}}}},
        {[](AnalyticsManager& a) { a.LogLevelFailNoParamEvent(); }, {"bare", "level_fail", {}}},
        {[](AnalyticsManager& a) { a.LogEarnVirtualCurrencyEvent("coins", "10", "duck"); },
         {"list",
          "earn_virtual_currency",
          {{"virtualCurrencyName", "coins"}, {"value", "10"}, {"source", "duck"}}}},
        {[](AnalyticsManager& a) { a.LogSpendVirtualCurrencyEvent("coins", "500", "gun_7"); },
         {"list",
          "spend_virtual_currency",
          {{"virtualCurrencyName", "coins"}, {"value", "500"}, {"item_name", "gun_7"}}}},
        {[](AnalyticsManager& a) { a.LogEventCheckPoint("_2"); },
         {"bare", "level_checkpoint_2", {}}},
        {[](AnalyticsManager& a) { a.SetUserproperties("4"); },
         {"property", "level", {{"level", "4"}}}},
        {[](AnalyticsManager& a) { a.LogSelectFirework("9"); },
         {"one", "select_firework", {{"id", "9"}}}},
    };
    AnalyticsManager& analytics = Add();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sent.name);
        calls.clear();
        c.log(analytics);
        // Stops the test here if nothing was sent, as the next line reads the first entry.
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0], c.sent);

        // A failing client is logged and never reaches the caller.
        fails = true;
        // Anything logged earlier would upset the count of exactly one error line below.
        log.Clear();
        EXPECT_NO_THROW(c.log(analytics));
        // Switched back before the checks, so the next logger starts with a working client.
        fails = false;
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Error);
        EXPECT_NE(log.Entries()[0].message.find("analytics client down"), std::string::npos);
    }
}

TEST_F(AnalyticsManagerTest, TheFirstPauseAfterInstallLogsThePlayTimeOnce) {
    Add();
    // The fraction is cut off, not rounded: 75.9 seconds after the manager was added are sent as
    // "75".
    now = now.AddSeconds(75.9);
    Pause();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], (Call{"one", "times_per_first_section", {{"timeplayed", "75"}}}));
    // The moment of the pause is what gets stored, and its presence is what keeps later pauses
    // quiet.
    EXPECT_EQ(engine::PreferenceStore::GetString("FIRSTTIME"), now.ToString());

    // A second pause in the same run comes first, then one in a later run. The restart writes the
    // preferences to disk and drops them from memory, so the new manager depends on the saved
    // text.
    now = now.AddSeconds(60);
    Pause();
    Restart(services);
    Add();
    now = now.AddSeconds(30);
    Pause();
    EXPECT_EQ(calls.size(), 1u) << "a later pause or a later run logged the first run again";
}

// Covers stored values that do not count as a first pause. A value that cannot be read logs one
// line and is treated as if nothing were stored. A readable date counts only from 2021 on: the
// last two rows lie one second apart, on either side of that limit.
TEST_F(AnalyticsManagerTest, AStoredFirstPauseThatCannotCountLogsTheNextOneAgain) {
    struct Case {
        std::string name;
        std::function<void()> store;
        bool unreadable;
        bool logs;
    };
    const std::vector<Case> cases = {
        {"a text in another pattern",
         [] { engine::PreferenceStore::SetString("FIRSTTIME", "28/12/2026"); }, true, true},
        {"not a text", [] { engine::PreferenceStore::SetInt("FIRSTTIME", 5); }, true, true},
        {"year 2020",
         [] { engine::PreferenceStore::SetString("FIRSTTIME", "2020-12-31 23:59:59"); }, false,
         true},
        {"year 2021",
         [] { engine::PreferenceStore::SetString("FIRSTTIME", "2021-01-01 00:00:00"); }, false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::PreferenceStore::Reset();
        // Has to come before the manager is added, because the stored value is read at that point,
        // as the log check right after Add shows.
        c.store();
        calls.clear();
        log.Clear();
        Add();
        EXPECT_EQ(log.Entries().size(), c.unreadable ? 1u : 0u);
        // The clock has not moved since the manager was added, so a first run of no length is
        // still logged.
        Pause();
        EXPECT_EQ(calls.size(), c.logs ? 1u : 0u);
        if (c.logs) {
            // The value that did not count is overwritten with a readable one.
            EXPECT_EQ(engine::PreferenceStore::GetString("FIRSTTIME"), now.ToString());
        }
        // A manager left in place would still be the registered one in the next case, and the new
        // one would be only a copy beside it.
        engine::Object::DestroyImmediate(services);
    }
}

}  // namespace
