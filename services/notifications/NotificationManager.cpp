/*
 * Turns the entries of `data` into pending device notifications for the coming days. OnStart
 * registers the object, sets up the channels and calls I_OnInit, which starts the Schedule
 * routine. Schedule keeps the day in hand in `dateValue`; FireTime joins that day to an hour, the
 * short SendNotification picks an entry and a body, and the long one passes them to the device.
 * Channels must be registered before scheduling, which `isInited` tracks.
 */
#include "services/notifications/NotificationManager.h"

#include <exception>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tasks/Awaiters.h"
#include "platform/Services.h"
#include "services/FirstInstance.h"

namespace {

platform::LocalNotifications& Device() {
    return platform::Services::Get().GetNotifications();
}

// Monday to Thursday take the weekend texts as well: there is no schedule of their own.
struct DaySlots {
    NotiType texts;
    std::vector<int> hours;
};

// A full week takes 2 + 4 + 4 + 4 * 2 = 18 slots. Thirty days are four weeks and two more days, so
// a run asks for 76 to 80 notifications, depending on the weekday it starts from.
DaySlots SlotsOf(engine::DayOfWeek day) {
    switch (day) {
        case engine::DayOfWeek::Friday:
            return {NotiType::Friday, {18, 22}};
        case engine::DayOfWeek::Saturday:
        case engine::DayOfWeek::Sunday:
            return {NotiType::Weekend, {11, 15, 19, 22}};
        default:
            return {NotiType::Weekend, {15, 20}};
    }
}

constexpr int kScheduledDays = 30;

}  // namespace

void NotificationManager::OnStart() {
    // A later copy leaves here, before it can cancel or double the first manager's schedule.
    if (!services::RegisterFirstInstance(instance, *this)) {
        return;
    }
    if (!isInited) {
        OnInitChannelNoti();
    }
    I_OnInit();
}

void NotificationManager::I_OnInit() {
    ScheduleNotification();
    if (Device().GetLastNotificationIntent()) {
        Device().CancelAllDisplayedNotifications();
    }
}

void NotificationManager::ScheduleNotification() {
    if (!isInited) {
        OnInitChannelNoti();
    }
    engine::Routines::Start(*this, Schedule());
}

// Without `data` the device is initialized with an empty channel list and still counts as done, so
// `data` must be set before the first start.
void NotificationManager::OnInitChannelNoti() {
    std::vector<platform::NotificationChannel> channels;
    if (data) {
        for (const NotiData& entry : data->dataList) {
            channels.push_back({entry.ChannelID(), entry.ChannelName(), entry.ChannelDes()});
        }
    }
    Device().Initialize(channels);
    isInited = true;
}

engine::Routine NotificationManager::Schedule() {
    // Successive runs cover overlapping days, so the old schedule has to go first; otherwise the
    // shared days would be notified twice.
    Device().CancelAllScheduledNotifications();
    const engine::DateTime now = localNow();
    // Day 0 is left out: a start on 1 June schedules 2 June to 1 July.
    for (int day = 1; day <= kScheduledDays; ++day) {
        // Must be set before the inner loop, because FireTime reads the day from this member.
        dateValue = now.AddDays(day);
        const DaySlots slots = SlotsOf(dateValue.GetDayOfWeek());
        for (const int hour : slots.hours) {
            SendNotification(slots.texts, FireTime(hour));
        }
    }
    co_await engine::NextFrame();
}

void NotificationManager::SendNotification(NotiType notiType, const engine::DateTime& fireTime) {
    const NotiData* entry = data ? data->FindByType(notiType) : nullptr;
    if (entry == nullptr) {
        return;
    }
    // This check must precede the draw below, which would otherwise index an empty list.
    if (entry->Content().empty()) {
        engine::Log::Error("NotificationManager: the " + ToString(notiType) + " entry \"" +
                           entry->Title() + "\" has no body texts; the notification at " +
                           fireTime.ToString() + " is skipped");
        return;
    }
    // An exception caught here costs one slot; if it escaped, Schedule would end and the remaining
    // days would stay empty.
    try {
        // The upper bound has to be exclusive for the index to hold: three bodies need a pick of
        // 0, 1 or 2.
        const int pick = engine::Random::Range(0, static_cast<int>(entry->Content().size()));
        SendNotification(entry->Title(), entry->Content()[pick], fireTime, std::nullopt, false,
                         entry->ChannelID(), entry->SmallIconName(), entry->LargeIconName());
    } catch (const std::exception& error) {
        engine::Log::Error("NotificationManager: the notification at " + fireTime.ToString() +
                           " was not scheduled: " + error.what());
    }
}

void NotificationManager::SendNotification(const std::string& title, const std::string& body,
                                           const engine::DateTime& deliveryTime,
                                           std::optional<int> badgeNumber, bool reschedule,
                                           const std::string& channelId,
                                           const std::string& smallIcon,
                                           const std::string& largeIcon) {
    (void)reschedule;
    const std::unique_ptr<platform::Notification> notification = Device().CreateNotification();
    if (!notification) {
        return;
    }
    notification->title = title;
    notification->body = body;
    // The parameter hides the member of the same name, so the fallback needs `this->`.
    notification->group = channelId.empty() ? this->channelId : channelId;
    notification->deliveryTime = deliveryTime;
    notification->smallIcon = smallIcon;
    notification->largeIcon = largeIcon;
    if (badgeNumber) {
        notification->badgeNumber = badgeNumber;
    }
    Device().ScheduleNotification(*notification);
}

// Takes just the date from `dateValue`: with 14 March 09:37 stored and 18 given, the result is 14
// March 18:00.
engine::DateTime NotificationManager::FireTime(int hourTarget) const {
    return engine::DateTime::FromLocal(dateValue.Year(), dateValue.Month(), dateValue.Day(),
                                       hourTarget);
}

void NotificationManager::CancelPendingNotificationItem(
    const platform::Notification& itemToCancel) {
    Device().CancelNotification(itemToCancel.id);
}
