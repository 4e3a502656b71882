/*
 * Drives the desktop device services through frames of simulated time and checks what callers, the
 * trace and the analytics file receive. A test typically installs services from a JSON text,
 * fetches a service from the global holder, calls it, then steps frames of 1/60 s until the answer
 * is due. Installing replaces the whole set of services, so references must be fetched again
 * afterwards. The fixture's recorder collects trace lines across installs, and tests compare those
 * lines with what the caller saw.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "PlatformFixture.h"
#include "engine/core/Time.h"
#include "platform/DesktopAnalytics.h"
#include "platform/DesktopNotifications.h"
#include "tests/engine/core/TestDataFolder.h"

namespace {

using platformtest::PlatformTest;

class RemoteConfigTest : public PlatformTest {
protected:
    // Looks the service up on each call instead of keeping a reference, because Install puts new
    // services in place between the cases of a loop.
    platform::RemoteConfigService& Remote() { return platform::Services::Get().GetRemoteConfig(); }
};

// The failing configuration still answers, with a different status and after the same delay. A
// caller waiting for the callback is therefore never left hanging, even for the text "never".
TEST_F(RemoteConfigTest, TheDependencyCheckAnswersAfterItsLatency) {
    const struct {
        const char* config;
        platform::DependencyStatus status;
    } cases[] = {
        {"{}", platform::DependencyStatus::Available},
        {R"({"remote_config": {"dependencies": "never"}})",
         platform::DependencyStatus::UnavailableOther},
    };
    for (const auto& c : cases) {
        Install(c.config);
        std::vector<platform::DependencyStatus> answers;
        Remote().CheckAndFixDependencies(
            [&](platform::DependencyStatus s) { answers.push_back(s); });
        // The delay is 0.2 s, which is 12 frames of 1/60 s. After 11 frames (0.183 s) nothing may
        // have arrived, and the next Step must bring exactly one answer.
        Step(11);
        EXPECT_TRUE(answers.empty()) << c.config;
        Step();
        EXPECT_EQ(answers, std::vector<platform::DependencyStatus>{c.status}) << c.config;
    }
}

// Walks one key through its three stages: default 20.0, fetched but not yet visible, then 2.7 once
// activation has completed. A caller that reads after the fetch alone must still see the old
// number.
TEST_F(RemoteConfigTest, FetchedValuesAreReadOnlyAfterActivationCompletes) {
    Install(
        R"({"remote_config": {"values": {"ads_interval": 2.7, "flag": true, "name": "-1.5x"}}})");
    Remote().SetDefaults({{"ads_interval", 20.0}, {"ads_inters_loop", 45.0}}, nullptr);
    EXPECT_EQ(Remote().GetValue("ads_interval").DoubleValue(), 20.0);
    EXPECT_EQ(Remote().GetValue("ads_interval").source, platform::ValueSource::Default);
    // A key with neither a default nor a server value reports Static, which lets callers tell
    // "nobody set this" apart from a default.
    EXPECT_EQ(Remote().GetValue("missing").source, platform::ValueSource::Static);

    std::vector<platform::TaskState> fetches;
    Remote().FetchAsync(0, [&](platform::TaskState s) { fetches.push_back(s); });
    // The status turns Pending inside the call itself, before any frame has run, while the
    // callback has to wait for its latency.
    EXPECT_EQ(Remote().Info().lastFetchStatus, platform::LastFetchStatus::Pending);
    StepSeconds(0.2);
    ASSERT_EQ(fetches, std::vector<platform::TaskState>{platform::TaskState::Completed});
    EXPECT_EQ(Remote().Info().lastFetchStatus, platform::LastFetchStatus::Success);
    // The fetch has succeeded, yet the default still stands because fetched values are held back
    // until they are activated.
    EXPECT_EQ(Remote().GetValue("ads_interval").DoubleValue(), 20.0);

    std::vector<bool> activations;
    Remote().ActivateAsync([&](bool changed) { activations.push_back(changed); });
    // Activation is asynchronous too: the value must not switch in the frame of the call, but
    // together with the callback one frame later.
    EXPECT_EQ(Remote().GetValue("ads_interval").DoubleValue(), 20.0);
    Step();
    EXPECT_EQ(activations, std::vector<bool>{true});
    EXPECT_EQ(Remote().GetValue("ads_interval").DoubleValue(), 2.7);
    EXPECT_EQ(Remote().GetValue("ads_interval").source, platform::ValueSource::Remote);
    EXPECT_EQ(Remote().GetValue("flag").DoubleValue(), 1.0);
    // A text is read as the number it starts with, so "-1.5x" gives -1.5 and the trailing letter
    // is ignored.
    EXPECT_EQ(Remote().GetValue("name").DoubleValue(), -1.5);
    // A key the server does not send keeps its default.
    EXPECT_EQ(Remote().GetValue("ads_inters_loop").DoubleValue(), 45.0);
    // Activating again with nothing new changes nothing.
    Remote().ActivateAsync([&](bool changed) { activations.push_back(changed); });
    Step();
    // The second activation reports false because no fetch came between the two. The extra
    // parentheses keep the macro from splitting its argument at the comma inside the braces.
    EXPECT_EQ(activations, (std::vector<bool>{true, false}));
}

// The task state and the info are separate results. In the "pending" case the task completes
// although the last fetch status stays Pending, so a completed task alone does not prove that new
// values arrived.
TEST_F(RemoteConfigTest, FetchOutcomesSetTheTaskStateAndTheInfo) {
    const struct {
        const char* fetch;
        platform::TaskState state;
        platform::LastFetchStatus status;
        platform::FetchFailureReason reason;
    } cases[] = {
        {"fail", platform::TaskState::Faulted, platform::LastFetchStatus::Failure,
         platform::FetchFailureReason::Error},
        {"throttled", platform::TaskState::Faulted, platform::LastFetchStatus::Failure,
         platform::FetchFailureReason::Throttled},
        {"pending", platform::TaskState::Completed, platform::LastFetchStatus::Pending,
         platform::FetchFailureReason::Invalid},
    };
    for (const auto& c : cases) {
        // Splices the outcome into the text, for example {"remote_config": {"values": {"k": 5},
        // "fetch": "fail"}}. The server value is present in each case, so its absence later is due
        // to the fetch outcome.
        Install(std::string(R"({"remote_config": {"values": {"k": 5}, "fetch": ")") + c.fetch +
                R"("}})");
        std::vector<platform::TaskState> fetches;
        Remote().FetchAsync(0, [&](platform::TaskState s) { fetches.push_back(s); });
        StepSeconds(0.2);
        EXPECT_EQ(fetches, std::vector<platform::TaskState>{c.state}) << c.fetch;
        EXPECT_EQ(Remote().Info().lastFetchStatus, c.status) << c.fetch;
        EXPECT_EQ(Remote().Info().lastFetchFailureReason, c.reason) << c.fetch;
        // The end of throttling is compared with the current time just for the throttled case; the
        // other rows make no promise about that field.
        if (c.reason == platform::FetchFailureReason::Throttled) {
            EXPECT_GT(Remote().Info().throttledEndTime, engine::DateTime::Now());
        }
        // A null callback is accepted. Activating after a fetch that did not succeed must publish
        // nothing, so "k" remains Static and not 5.
        Remote().ActivateAsync(nullptr);
        Step();
        EXPECT_EQ(Remote().GetValue("k").source, platform::ValueSource::Static) << c.fetch;
    }
}

// Each row boxes one value and reads it back as number, flag and text. Numbers count as true
// unless they are zero, and whole numbers print without a decimal part ("30"). Texts follow
// another rule: "12abc" reads as 12 but is false, while "1" is true.
TEST(ConfigValueTest, ReadsEachBoxedKind) {
    const struct {
        platform::RemoteValue value;
        double number;
        bool flag;
        const char* text;
    } cases[] = {
        {30.0, 30.0, true, "30"},
        {7.5, 7.5, true, "7.5"},
        {0.0, 0.0, false, "0"},
        {true, 1.0, true, "true"},
        {false, 0.0, false, "false"},
        {std::string("12abc"), 12.0, false, "12abc"},
        {std::string("x"), 0.0, false, "x"},
        {std::string("1"), 1.0, true, "1"},
    };
    for (const auto& c : cases) {
        const platform::ConfigValue v{c.value, platform::ValueSource::Remote};
        EXPECT_EQ(v.DoubleValue(), c.number) << c.text;
        EXPECT_EQ(v.BooleanValue(), c.flag) << c.text;
        EXPECT_EQ(v.StringValue(), c.text);
    }
    // 1e300 is far beyond the range of a 64-bit integer, and a plain cast of it would be undefined
    // behaviour. The conversion has to clamp to the largest value instead.
    EXPECT_EQ((platform::ConfigValue{1e300, platform::ValueSource::Remote}.LongValue()),
              std::numeric_limits<long long>::max());
}

class AnalyticsTest : public PlatformTest {
protected:
    // As a fixture member the folder is constructed before SetUp and destroyed after TearDown, so
    // it exists for the whole time the services of a test are running.
    enginetest::TestDataFolder folder{"platform-analytics"};
};

// The same events are checked in two places with different rules. The trace is compared as JSON
// with sorted keys, the file in the order the caller passed the parameters.
TEST_F(AnalyticsTest, EventsGoToTheTraceAndOneLineEachToTheFile) {
    platform::AnalyticsService& analytics = platform::Services::Get().GetAnalytics();
    analytics.LogEvent("level_start");
    analytics.LogEvent("times_per_first_section", "timeplayed", "42");
    analytics.LogEvent("inter_ad", {{"placement", "pause_game"}, {"error", ""}});
    analytics.SetUserProperty("level", "3");

    std::vector<std::string> traced;
    for (const auto& fields : Traced("analytics")) {
        // The default JSON type sorts its keys when dumped, which is why "error" comes before
        // "placement" here although the call names them the other way round.
        traced.push_back(fields.dump());
    }
    EXPECT_EQ(traced,
              (std::vector<std::string>{
                  R"({"name":"level_start","parameters":{}})",
                  R"({"name":"times_per_first_section","parameters":{"timeplayed":"42"}})",
                  R"({"name":"inter_ad","parameters":{"error":"","placement":"pause_game"}})"}));
    EXPECT_EQ(Traced("analytics_user_property")[0],
              (nlohmann::json{{"name", "level"}, {"value", "3"}}));

    // The file is read while the service is still alive and without stepping a frame, so each line
    // must already have reached the file when LogEvent returns.
    std::ifstream file(platform::DesktopAnalytics::FilePath());
    // The ordered JSON type is needed to see the parameter order; the default type would sort the
    // keys while parsing and hide a wrong order.
    std::vector<nlohmann::ordered_json> lines;
    for (std::string line; std::getline(file, line);) {
        lines.push_back(nlohmann::ordered_json::parse(line));
    }
    // Three events give three lines, so the user property is traced but not written to the file.
    // The assertion stops the test before the indexing below could run past the end.
    ASSERT_EQ(lines.size(), 3u);
    // Parameters keep the order the caller gave them.
    EXPECT_EQ(lines[2]["parameters"].dump(), R"({"placement":"pause_game","error":""})");
    EXPECT_EQ(lines[1]["name"], "times_per_first_section");
    for (const auto& line : lines) {
        EXPECT_TRUE(engine::DateTime::Parse(line["time"].get<std::string>()).has_value()) << line;
    }
}

TEST_F(AnalyticsTest, LinesAreAppendedToWhatAnEarlierRunLeft) {
    platform::Services::Get().GetAnalytics().LogEvent("first");
    runtime.Step(kFrame);
    // A second instance built directly plays the part of the next run. It opens the same path and
    // must append, since truncating would lose the line holding "first".
    platform::DesktopAnalytics second;
    second.LogEvent("second");
    std::ifstream file(platform::DesktopAnalytics::FilePath());
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find("\"first\""), std::string::npos);
    EXPECT_NE(text.str().find("\"second\""), std::string::npos);
}

class NotificationsTest : public PlatformTest {};

// Scheduling the same object twice must give two independent entries. Cancelling the 18:00 one by
// its id leaves the 22:00 one, which shows that ids, not objects, identify a scheduled
// notification.
TEST_F(NotificationsTest, ScheduledNotificationsAreKeptTracedAndCancelled) {
    Install();
    platform::LocalNotifications& n = platform::Services::Get().GetNotifications();
    n.Initialize({{"daily", "Daily", "Daily reminders"}});
    std::unique_ptr<platform::Notification> a = n.CreateNotification();
    ASSERT_TRUE(a);
    a->title = "Ducks!";
    a->body = "They are back";
    a->group = "daily";
    a->deliveryTime = engine::DateTime::FromLocal(2026, 12, 29, 18);
    const int first = n.ScheduleNotification(*a);
    // ScheduleNotification also writes the new id back into the object passed to it, so the
    // caller's copy agrees with the returned id until it is scheduled again.
    EXPECT_EQ(a->id, first);
    a->deliveryTime = engine::DateTime::FromLocal(2026, 12, 29, 22);
    const int second = n.ScheduleNotification(*a);
    EXPECT_NE(first, second);
    // The trace carries the local delivery time without a zone suffix, plus title and body. The
    // comparison is exact, so adding a field such as the group would fail here.
    EXPECT_EQ(Traced("notification_scheduled")[0], (nlohmann::json{{"time", "2026-12-29T18:00:00"},
                                                                   {"title", "Ducks!"},
                                                                   {"body", "They are back"}}));
    n.CancelNotification(first);
    ASSERT_EQ(n.GetScheduledNotifications().size(), 1u);
    EXPECT_EQ(n.GetScheduledNotifications()[0].deliveryTime.Hour(), 22);
    n.CancelAllScheduledNotifications();
    EXPECT_TRUE(n.GetScheduledNotifications().empty());
    // The channel list belongs to the desktop class, not to the interface, hence the cast. In its
    // reference form it throws if another implementation is installed.
    EXPECT_EQ(dynamic_cast<platform::DesktopNotifications&>(n).Channels().at(0).id, "daily");
}

TEST_F(NotificationsTest, StartedFromANotificationGivesAnIntentAndATrayToClear) {
    // Checked before Install, when the run was not started from a notification, so there must be
    // no intent.
    EXPECT_FALSE(platform::Services::Get().GetNotifications().GetLastNotificationIntent());
    Install(R"({"started_from_notification": true})");
    // Taken after Install on purpose: a reference obtained earlier would belong to the services
    // that were just replaced.
    auto& n =
        dynamic_cast<platform::DesktopNotifications&>(platform::Services::Get().GetNotifications());
    EXPECT_TRUE(n.GetLastNotificationIntent());
    EXPECT_EQ(n.DisplayedCount(), 1);
    n.CancelAllDisplayedNotifications();
    EXPECT_EQ(n.DisplayedCount(), 0);
}

class StoreReviewTest : public PlatformTest {};

// A review takes two steps, and the second needs the result of the first. The "fail" row therefore
// never launches: its launch column is not read and its event list ends at "request_failed".
TEST_F(StoreReviewTest, EachStepCompletesInALaterFrameWithTheConfiguredOutcome) {
    using platform::ReviewErrorCode;
    const struct {
        const char* review;
        ReviewErrorCode request;
        ReviewErrorCode launch;
        std::vector<std::string> events;
    } cases[] = {
        {"ok",
         ReviewErrorCode::NoError,
         ReviewErrorCode::NoError,
         {"request", "request_ok", "launch", "launch_ok"}},
        {"fail",
         ReviewErrorCode::ErrorRequestingFlow,
         ReviewErrorCode::NoError,
         {"request", "request_failed"}},
        {"launch_fail",
         ReviewErrorCode::NoError,
         ReviewErrorCode::ErrorLaunchingFlow,
         {"request", "request_ok", "launch", "launch_failed"}},
    };
    for (const auto& c : cases) {
        Install(std::string(R"({"review": ")") + c.review + "\"}");
        // The recorder keeps its lines when services are replaced, so without this the events of
        // the previous row would be counted again.
        trace.clear();
        platform::StoreReview& review = platform::Services::Get().GetStoreReview();
        // The returned operation is polled through isDone instead of a callback. It must be
        // unfinished at first and for 11 frames, and finish on the 12th, at 0.2 s.
        auto request = review.RequestReviewFlow();
        EXPECT_FALSE(request->isDone);
        Step(11);
        EXPECT_FALSE(request->isDone);
        Step();
        ASSERT_TRUE(request->isDone) << c.review;
        EXPECT_EQ(request->error, c.request) << c.review;
        if (request->error == ReviewErrorCode::NoError) {
            ASSERT_TRUE(request->result);
            // Passes on the result of the request, which is why the error and the result are
            // checked before it is dereferenced.
            auto launch = review.LaunchReviewFlow(*request->result);
            StepSeconds(0.2);
            ASSERT_TRUE(launch->isDone);
            EXPECT_EQ(launch->error, c.launch) << c.review;
        }
        std::vector<std::string> events;
        for (const auto& fields : Traced("review")) {
            events.push_back(fields["event"]);
        }
        EXPECT_EQ(events, c.events) << c.review;
    }
}

class DeviceAndNetworkTest : public PlatformTest {};

// On the desktop these calls leave a trace line with their main argument, which is what makes them
// observable in a test.
TEST_F(DeviceAndNetworkTest, DeviceCallsGoToTheTrace) {
    Install(R"({"settings": {"application_id": "com.example.ducks"}})");
    platform::DeviceBridge& device = platform::Services::Get().GetDeviceBridge();
    EXPECT_EQ(device.ApplicationIdentifier(), "com.example.ducks");
    device.OpenUrl("market://details?id=com.example.ducks");
    device.ShowToast("Ads not ready yet!", platform::ToastDuration::Short);
    device.StartActivity("android.settings.WIFI_SETTINGS");
    EXPECT_EQ(Traced("open_url")[0]["url"], "market://details?id=com.example.ducks");
    EXPECT_EQ(Traced("platform_toast")[0]["text"], "Ads not ready yet!");
    EXPECT_EQ(Traced("device_intent")[0]["action"], "android.settings.WIFI_SETTINGS");
}

// Change times count from the start of the run, not from Install. With 30 frames already gone, the
// change at 1 s is due 30 frames after Install; counting from Install would bring it half a second
// late.
TEST_F(DeviceAndNetworkTest, TheNetworkChangesAtItsTimesSinceTheRunStarted) {
    Step(30);  // the services are built half a second into the run
    Install(R"({"network": {"reachable": false, "changes": [
        {"at": 1, "reachable": true}, {"at": 1.5, "reachable": true}, {"at": 2, "reachable": false}]}})");
    platform::Reachability& network = platform::Services::Get().GetReachability();
    std::vector<std::string> changes;
    network.changed.Subscribe([&](platform::NetworkReachability r) {
        changes.push_back(r == platform::NetworkReachability::NotReachable ? "down" : "up");
    });
    EXPECT_FALSE(network.IsReachable());
    // 30 frames before Install and 29 now make 59, just short of the 60 that reach 1 s. The
    // following Step crosses it.
    Step(29);  // 0.983 s
    EXPECT_FALSE(network.IsReachable());
    Step();
    EXPECT_EQ(network.GetReachability(),
              platform::NetworkReachability::ReachableViaLocalAreaNetwork);
    // Reaches frame 120, or 2 s, passing both the repeated "reachable" at 1.5 s and the loss at 2
    // s.
    Step(60);
    EXPECT_FALSE(network.IsReachable());
    // A change to the state it already has is no change.
    EXPECT_EQ(changes, (std::vector<std::string>{"up", "down"}));
    // Repeated states are left out of the trace as well as of the event, and the initial
    // unreachable state is not traced either.
    ASSERT_EQ(Traced("network").size(), 2u);
    EXPECT_EQ(Traced("network")[0], (nlohmann::json{{"reachable", true}}));
}

// A stand-in a test installs in place of the desktop analytics.
class FakeAnalytics : public platform::AnalyticsService {
public:
    // The list belongs to the test and is not copied, so it has to stay alive for as long as
    // events are logged through this object.
    explicit FakeAnalytics(std::vector<std::string>* names) : names_(names) {}
    // All three overloads record just the name, so a test sees an event whichever form the caller
    // used.
    void LogEvent(const std::string& name) override { names_->push_back(name); }
    void LogEvent(const std::string& name, const std::string&, const std::string&) override {
        names_->push_back(name);
    }
    void LogEvent(const std::string& name,
                  const std::vector<platform::AnalyticsParameter>&) override {
        names_->push_back(name);
    }
    void SetUserProperty(const std::string&, const std::string&) override {}

private:
    std::vector<std::string>* names_;
};

TEST_F(DeviceAndNetworkTest, AServiceCanBeReplacedByAFake) {
    std::vector<std::string> names;
    // Ownership moves to the services, and later callers of GetAnalytics reach the fake without
    // knowing it.
    platform::Services::Get().SetAnalytics(std::make_unique<FakeAnalytics>(&names));
    platform::Services::Get().GetAnalytics().LogEvent("inter_ad");
    EXPECT_EQ(names, std::vector<std::string>{"inter_ad"});
    // The analytics trace lines come from the desktop implementation, so their absence shows that
    // the event did not reach it as well.
    EXPECT_TRUE(Traced("analytics").empty());
    // A null service is refused with an exception instead of being stored for the next caller to
    // dereference.
    EXPECT_THROW(platform::Services::Get().SetAnalytics(nullptr), engine::ArgumentError);
}

}  // namespace
