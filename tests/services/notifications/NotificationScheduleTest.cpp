// The 30-day notification schedule: fire times and texts for a start on each weekday, month ends
// and a late start, texts missing an entry or bodies, the channels, the device failing, the
// renewal at each start and the tray cleared when the game was opened from a notification.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "platform/DesktopNotifications.h"
#include "services/notifications/NotificationConfig.h"
#include "services/notifications/NotificationManager.h"
#include "tests/services/notifications/NotificationFixture.h"

namespace servicestest {
namespace {

using engine::DateTime;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::SizeIs;

// The hours of each weekday's slots and the text set they use.
struct DaySlots {
    NotiType texts;
    std::vector<int> hours;
};

// The expected schedule is built from this table and not from the manager. The hours must stay in
// ascending order, because the times are later compared as an ordered list.
DaySlots SlotsOf(engine::DayOfWeek day) {
    switch (day) {
        case engine::DayOfWeek::Friday:
            return {NotiType::Friday, {18, 22}};
        case engine::DayOfWeek::Saturday:
        case engine::DayOfWeek::Sunday:
            return {NotiType::Weekend, {11, 15, 19, 22}};
        default:
            // Monday to Thursday use the weekend texts too.
            return {NotiType::Weekend, {15, 20}};
    }
}

// Each text is derived from the type or the channel and has its own ending, so a scheduled
// notification can be traced back to its entry and two swapped fields would show.
NotiData Entry(NotiType type, const std::string& channel, std::vector<std::string> bodies) {
    NotiData entry;
    entry.SetNotiType(type);
    entry.SetChannelID(channel);
    entry.SetChannelName(channel + " name");
    entry.SetChannelDes(channel + " description");
    entry.SetTitle(ToString(type) + " title");
    entry.SetContent(std::move(bodies));
    entry.SetSmallIconName(channel + "_small");
    entry.SetLargeIconName(channel + "_large");
    return entry;
}

std::shared_ptr<NotificationConfig> Config(std::vector<NotiData> entries) {
    auto config = std::make_shared<NotificationConfig>();
    // The order of the entries is kept, and the channel test relies on it.
    config->dataList = std::move(entries);
    return config;
}

// A Monday_Thursday entry first, so that picking it for Monday to Thursday would show.
std::shared_ptr<NotificationConfig> FullConfig() {
    return Config({Entry(NotiType::Monday_Thursday, "weekday", {"weekday body"}),
                   Entry(NotiType::Friday, "friday", {"friday a", "friday b"}),
                   Entry(NotiType::Weekend, "weekend", {"weekend a", "weekend b", "weekend c"})});
}

// The device's order is kept, so comparing the result checks the order as well as the times.
std::vector<DateTime> TimesOf(const std::vector<platform::Notification>& scheduled) {
    std::vector<DateTime> times;
    for (const auto& n : scheduled) {
        times.push_back(n.deliveryTime);
    }
    return times;
}

class NotificationScheduleTest : public NotificationFixture {};

TEST_F(NotificationScheduleTest, ThirtyDaysFromAStartOnEachWeekday) {
    const std::shared_ptr<NotificationConfig> config = FullConfig();
    // 4 January 2027 is a Monday; the start's time of day must not matter.
    for (int offset = 0; offset < 7; ++offset) {
        const DateTime start = DateTime::FromLocal(2027, 1, 4 + offset, 9, 41, 7);
        SCOPED_TRACE(start.ToString());
        // This removes the manager of the previous start. Without it the next one would count as a
        // later copy and schedule nothing.
        ResetDevice();
        StartManager(config, start);

        std::vector<DateTime> times;
        std::vector<const NotiData*> entries;
        // The count starts at 1 because the day of the start gets no notifications. From Monday 4
        // January, day 1 is Tuesday the 5th and day 30 is Wednesday 3 February.
        for (int k = 1; k <= 30; ++k) {
            const DateTime day = start.AddDays(k);
            const DaySlots slots = SlotsOf(day.GetDayOfWeek());
            for (const int hour : slots.hours) {
                // Building the time from the date and the hour drops the 9:41:07 of the start.
                times.push_back(DateTime::FromLocal(day.Year(), day.Month(), day.Day(), hour));
                // The pointers lead into the shared config, which stays alive and unchanged during
                // the loop. They run parallel to `times`, one for each slot.
                entries.push_back(config->FindByType(slots.texts));
            }
        }
        const std::vector<platform::Notification> scheduled = Scheduled();
        // A mismatch has to end the test here, since the loop below uses the index of a scheduled
        // notification to look up its entry.
        ASSERT_EQ(TimesOf(scheduled), times);
        for (size_t i = 0; i < scheduled.size(); ++i) {
            SCOPED_TRACE(scheduled[i].deliveryTime.ToString());
            EXPECT_EQ(scheduled[i].title, entries[i]->Title());
            // The body is drawn at random from the entry, so the test can ask only that it is one
            // of them.
            EXPECT_THAT(entries[i]->Content(), Contains(scheduled[i].body));
            EXPECT_EQ(scheduled[i].group, entries[i]->ChannelID());
            EXPECT_EQ(scheduled[i].smallIcon, entries[i]->SmallIconName());
            EXPECT_EQ(scheduled[i].largeIcon, entries[i]->LargeIconName());
            EXPECT_FALSE(scheduled[i].badgeNumber.has_value());
        }
    }
}

TEST_F(NotificationScheduleTest, DaysFollowTheCalendarFromTomorrowOn) {
    struct Case {
        const char* what;
        DateTime start;
        // `first` and `last` are the two ends of the whole schedule, on day 1 and day 30, and
        // `mustHold` lists slots in between that are easily lost.
        DateTime first;
        DateTime last;
        std::vector<DateTime> mustHold;
    };
    const Case cases[] = {
        // 2027 has a 28-day February: day 29 after 31 January is 1 March (a Monday).
        {"end of January",
         DateTime::FromLocal(2027, 1, 31, 10),
         DateTime::FromLocal(2027, 2, 1, 15),
         DateTime::FromLocal(2027, 3, 2, 20),
         {DateTime::FromLocal(2027, 2, 28, 22), DateTime::FromLocal(2027, 3, 1, 15),
          DateTime::FromLocal(2027, 3, 1, 20)}},
        // Started at 23:30 on a Thursday: Friday is day 1 and today gets nothing.
        {"late start",
         DateTime::FromLocal(2027, 1, 7, 23, 30),
         DateTime::FromLocal(2027, 1, 8, 18),
         DateTime::FromLocal(2027, 2, 6, 22),
         {DateTime::FromLocal(2027, 1, 8, 22)}},
        {"year end",
         DateTime::FromLocal(2027, 12, 31, 8),
         DateTime::FromLocal(2028, 1, 1, 11),
         DateTime::FromLocal(2028, 1, 30, 22),
         {DateTime::FromLocal(2028, 1, 7, 18)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetDevice();
        StartManager(FullConfig(), c.start);
        const std::vector<DateTime> times = TimesOf(Scheduled());
        // Taking the front or back of an empty vector is undefined, so an empty schedule must stop
        // the test here.
        ASSERT_THAT(times, Not(IsEmpty()));
        EXPECT_EQ(times.front(), c.first);
        EXPECT_EQ(times.back(), c.last);
        for (const DateTime& time : c.mustHold) {
            EXPECT_THAT(times, Contains(time)) << time.ToString();
        }
    }
}

// The 30 days after Monday 4 January 2027 hold 4 Fridays, 8 weekend days and 18 days from Monday
// to Thursday.
constexpr size_t kFridaySlots = 4 * 2;
// Monday to Thursday count here because they use the weekend texts: 8 * 4 + 18 * 2 = 68. With the
// 8 Friday slots a full schedule holds 76 notifications.
constexpr size_t kWeekendSlots = 8 * 4 + 18 * 2;

TEST_F(NotificationScheduleTest, SlotsWithoutTheirEntryAreSkipped) {
    struct Case {
        const char* what;
        std::vector<NotiData> entries;
        size_t friday;
        size_t weekend;
        // A missing entry is skipped silently and expects 0, while an entry without bodies logs
        // once for each slot it should have filled, 68 times for the weekend texts.
        int errors;
    };
    const Case cases[] = {
        {"all entries",
         {Entry(NotiType::Friday, "f", {"b"}), Entry(NotiType::Weekend, "w", {"b"})},
         kFridaySlots,
         kWeekendSlots,
         0},
        {"only Friday", {Entry(NotiType::Friday, "f", {"b"})}, kFridaySlots, 0, 0},
        {"only Monday_Thursday", {Entry(NotiType::Monday_Thursday, "m", {"b"})}, 0, 0, 0},
        {"none", {}, 0, 0, 0},
        // An entry without bodies is skipped with an error for each of its slots.
        {"weekend without bodies",
         {Entry(NotiType::Friday, "f", {"b"}), Entry(NotiType::Weekend, "w", {})},
         kFridaySlots,
         0,
         static_cast<int>(kWeekendSlots)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetDevice();
        // The errors are counted for each case, so those of earlier starts have to go first.
        log.Clear();
        StartManager(Config(c.entries), DateTime::FromLocal(2027, 1, 4, 12));
        size_t friday = 0;
        size_t weekend = 0;
        for (const auto& n : Scheduled()) {
            friday += n.title == "Friday title" ? 1 : 0;
            weekend += n.title == "Weekend title" ? 1 : 0;
        }
        // A notification with another title, such as one made from the Monday_Thursday entry,
        // would make the total larger than this sum.
        EXPECT_EQ(Scheduled().size(), friday + weekend);
        EXPECT_EQ(friday, c.friday);
        EXPECT_EQ(weekend, c.weekend);
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "has no body texts"), c.errors);
    }
}

TEST_F(NotificationScheduleTest, BodiesComeFromTheEngineStream) {
    std::vector<std::vector<std::string>> runs;
    for (int run = 0; run < 2; ++run) {
        ResetDevice();
        // The seed is set right before the start so that both runs draw from the same state. A
        // draw from the engine stream between here and the scheduling would shift the bodies.
        engine::Random::InitState(1234);
        StartManager(FullConfig(), DateTime::FromLocal(2027, 1, 4, 12));
        std::vector<std::string> bodies;
        for (const auto& n : Scheduled()) {
            bodies.push_back(n.body);
        }
        runs.push_back(bodies);
    }
    EXPECT_EQ(runs[0], runs[1]) << "the same seed gives the same bodies";
    // The comparison below needs each body to turn up at least once with this seed. The two Friday
    // bodies share just 8 draws: if drawn evenly, about 2 seeds in 256 would miss one of them. A
    // change in how bodies are drawn may therefore call for another seed.
    const std::set<std::string> seen(runs[0].begin(), runs[0].end());
    EXPECT_EQ(seen, (std::set<std::string>{"friday a", "friday b", "weekend a", "weekend b",
                                           "weekend c"}))
        << "every body of an entry can be drawn";
}

TEST_F(NotificationScheduleTest, ChannelsAreTheEntriesAndAnEmptyIdPostsToTheDefault) {
    // The Friday entry has an empty channel ID. Its name and description still get their endings
    // from Entry, which is why they begin with a space below.
    auto config =
        Config({Entry(NotiType::Friday, "", {"b"}), Entry(NotiType::Weekend, "w", {"b"})});
    StartManager(config, DateTime::FromLocal(2027, 1, 4, 12));

    std::vector<std::string> channels;
    for (const auto& channel : Device().Channels()) {
        channels.push_back(channel.id + "|" + channel.name + "|" + channel.description);
    }
    // The channel is registered with its empty ID as it stands, and the order is that of the
    // entries.
    EXPECT_THAT(channels, ElementsAre("| name| description", "w|w name|w description"));
    // The set folds the 76 notifications into one element for each pair of title and group. A
    // title posted to two groups would add an element. The fallback to default_channel therefore
    // shows on the notifications, not on the registered channel.
    std::set<std::string> groups;
    for (const auto& n : Scheduled()) {
        groups.insert(n.title + ":" + n.group);
    }
    EXPECT_EQ(groups, (std::set<std::string>{"Friday title:default_channel", "Weekend title:w"}));
}

// Records the order of the calls, and can fail to make or to schedule a notification.
class RecordingDevice : public platform::DesktopNotifications {
public:
    using DesktopNotifications::DesktopNotifications;

    // Calls are listed in order, with a run of schedule calls kept as one element.
    std::vector<std::string> calls;
    // Zero turns the failures off.
    int failCreateEvery = 0;   // every n-th CreateNotification gives none
    std::string throwForTime;  // ScheduleNotification throws for this delivery time
    // The failing calls are counted too, so with n = 10 the calls 10, 20 and 30 fail.
    int creates = 0;

    // Each override notes its call and then passes it on, so the device still behaves as the
    // desktop one.
    void Initialize(const std::vector<platform::NotificationChannel>& channels) override {
        calls.push_back("initialize");
        DesktopNotifications::Initialize(channels);
    }
    std::unique_ptr<platform::Notification> CreateNotification() override {
        ++creates;
        // The first test also keeps the remainder from being taken with zero.
        if (failCreateEvery > 0 && creates % failCreateEvery == 0) {
            return nullptr;
        }
        return DesktopNotifications::CreateNotification();
    }
    int ScheduleNotification(platform::Notification& notification) override {
        // The time is compared as text, so throwForTime must be written as ToString gives it, for
        // example 2027-01-05 15:00:00. The throw comes before the call is noted or anything is
        // scheduled.
        if (notification.deliveryTime.ToString() == throwForTime) {
            throw std::runtime_error("the device refused it");
        }
        // Just the first of several schedule calls in a row is noted. A cancel in the middle would
        // split the run and show as a second "schedule".
        if (calls.empty() || calls.back() != "schedule") {
            calls.push_back("schedule");
        }
        return DesktopNotifications::ScheduleNotification(notification);
    }
    void CancelAllScheduledNotifications() override {
        calls.push_back("cancel pending");
        DesktopNotifications::CancelAllScheduledNotifications();
    }
    void CancelAllDisplayedNotifications() override {
        calls.push_back("clear tray");
        DesktopNotifications::CancelAllDisplayedNotifications();
    }
};

class NotificationDeviceTest : public NotificationScheduleTest {
protected:
    // The reference is taken before the pointer is moved into the services, which own the device
    // from then on. It can be used for as long as they keep that device.
    RecordingDevice& UseRecordingDevice() {
        auto device = std::make_unique<RecordingDevice>(config);
        RecordingDevice& ref = *device;
        platform::Services::Get().SetNotifications(std::move(device));
        return ref;
    }
};

TEST_F(NotificationDeviceTest, EachStartRenewsTheScheduleThenClearsTheTrayIfOpenedFromOne) {
    for (const bool fromNotification : {false, true}) {
        SCOPED_TRACE(fromNotification ? "opened from a notification" : "opened normally");
        // The flag has to be set before the services and the device are made, since both are set
        // up from `config`.
        config.startedFromNotification = fromNotification;
        ResetDevice();
        RecordingDevice& device = UseRecordingDevice();
        platform::Notification old;
        old.title = "left from the last run";
        // This notification stands for what an earlier run left pending. It goes to the device
        // directly, and the call list is emptied afterwards so that it holds just the manager's
        // own calls.
        device.ScheduleNotification(old);
        device.calls.clear();

        StartManager(FullConfig(), DateTime::FromLocal(2027, 1, 4, 12));

        // Cancelling has to come before scheduling, otherwise the new notifications would be
        // cancelled along with the old one.
        std::vector<std::string> expected = {"initialize", "cancel pending", "schedule"};
        if (fromNotification) {
            expected.push_back("clear tray");
        }
        EXPECT_EQ(device.calls, expected);
        EXPECT_EQ(device.DisplayedCount(), 0);
        for (const auto& n : device.GetScheduledNotifications()) {
            EXPECT_NE(n.title, "left from the last run");
        }
    }
}

TEST_F(NotificationDeviceTest, ASlotTheDeviceFailsIsSkippedAndTheRestScheduled) {
    RecordingDevice& device = UseRecordingDevice();
    // The two kinds of failure hit different slots: the slot that throws is the first creation,
    // and the empty results start at the tenth. The losses therefore add up, and 76 - 7 - 1 = 68
    // remain.
    device.failCreateEvery = 10;
    device.throwForTime = "2027-01-05 15:00:00";

    StartManager(FullConfig(), DateTime::FromLocal(2027, 1, 4, 12));

    const std::vector<DateTime> times = TimesOf(device.GetScheduledNotifications());
    // Of the 76 notifications, the 10th, 20th ... 70th are never made and the first one throws.
    EXPECT_THAT(times, SizeIs(kFridaySlots + kWeekendSlots - 7 - 1));
    // The slot that threw is gone and isn't tried again at another time.
    EXPECT_THAT(times, Not(Contains(DateTime::FromLocal(2027, 1, 5, 15))));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "the device refused it"), 1);
}

TEST_F(NotificationScheduleTest, OnlyTheFirstManagerSchedulesAndItOutlivesScenes) {
    const engine::Ref<NotificationManager> first =
        StartManager(FullConfig(), DateTime::FromLocal(2027, 1, 4, 12));
    // The count is taken before the copy starts, to show afterwards that the copy neither added
    // nor cancelled anything.
    const size_t count = Scheduled().size();
    ASSERT_EQ(NotificationManager::instance.Get(), first.Get());

    // ResetDevice isn't called in between, so the first manager is still registered. The copy has
    // other texts and a start in February, so a schedule of its own would change both the count
    // and the first time.
    const engine::Ref<NotificationManager> copy = StartManager(
        Config({Entry(NotiType::Friday, "f", {"b"})}), DateTime::FromLocal(2027, 2, 1, 12));
    // The reference tests false once its object is destroyed, which a plain pointer couldn't show.
    EXPECT_FALSE(copy) << "the later copy kept its object";
    EXPECT_EQ(Scheduled().size(), count);
    EXPECT_EQ(TimesOf(Scheduled()).front(), DateTime::FromLocal(2027, 1, 5, 15));

    // The scene is put in the build list so that it can be loaded by name.
    runtime.GetSceneManager().SetBuildList({{"Hunt", nullptr}});
    runtime.GetSceneManager().LoadScene("Hunt");
    EXPECT_TRUE(first) << "the manager went with the scene";
    EXPECT_EQ(NotificationManager::instance.Get(), first.Get());
}

}  // namespace
}  // namespace servicestest
