#pragma once
// NotificationManager: renews the game's local notifications at each start of the application.
// It registers one channel per entry of its NotificationConfig, cancels everything still
// pending, and schedules the next 30 days afresh: Friday at 18:00 and 22:00 with the `Friday`
// texts, Saturday and Sunday at 11:00, 15:00, 19:00 and 22:00, and Monday to Thursday at 15:00
// and 20:00, both with the `Weekend` texts. Each notification shows its entry's title and one of
// its bodies, drawn from the engine's random stream. When the game was opened by tapping a
// notification, the tray is cleared after the schedule is renewed.
//
// The device is the platform's local notifications (platform::Services). Only the first manager
// acts: it registers in `instance` when it starts and keeps its object across scene loads; a
// later copy destroys its own object.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Routines.h"
#include "platform/LocalNotifications.h"
#include "services/notifications/NotificationConfig.h"

class NotificationManager : public engine::Component {
public:
    ENGINE_TYPE_NAME("NotificationManager")

    // The registered manager: the first one started.
    static inline engine::Ref<NotificationManager> instance;

    // The texts and channels, set in the scene.
    std::shared_ptr<NotificationConfig> data;

    // The channel of a notification whose entry names none.
    static constexpr const char* kDefaultChannel = "default_channel";

    // The device's local clock, which decides what "today" is for the schedule. Tests set it.
    std::function<engine::DateTime()> localNow = &engine::DateTime::Now;

    // Renews the schedule, then clears the tray when the game was opened from a notification.
    void I_OnInit();
    // Registers the channels if that has not happened yet and runs the 30-day schedule.
    void ScheduleNotification();
    // Registers one channel per entry of `data`, in list order.
    void OnInitChannelNoti();
    // Schedules one notification at `fireTime` (local) from the first entry of that type: its
    // title, a random one of its bodies, its channel and icons. No entry: nothing. An entry with
    // no bodies, or a service that fails, logs an error and skips this one notification.
    void SendNotification(NotiType notiType, const engine::DateTime& fireTime);
    // Schedules one notification. An empty `channelId` posts to kDefaultChannel; `badgeNumber` is
    // set only when given; `reschedule` is not used.
    void SendNotification(const std::string& title, const std::string& body,
                          const engine::DateTime& deliveryTime, std::optional<int> badgeNumber,
                          bool reschedule, const std::string& channelId,
                          const std::string& smallIcon, const std::string& largeIcon);
    // The day being scheduled at `hourTarget` o'clock sharp, local time.
    engine::DateTime FireTime(int hourTarget) const;
    // Cancels one pending notification by the id its scheduling gave it.
    void CancelPendingNotificationItem(const platform::Notification& itemToCancel);

protected:
    void OnStart() override;

private:
    engine::Routine Schedule();

    bool isInited = false;
    std::string channelId = kDefaultChannel;
    // The day being scheduled: now plus the day offset.
    engine::DateTime dateValue = engine::DateTime::FromLocal(1, 1, 1);
};
